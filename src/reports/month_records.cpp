#include "reports/month_records.h"

#include "lib/dates.h"
#include "sheet/book.h"
#include "shell/whole_number.h"
#include "workhours/book_layout.h"
#include "workhours/cell_access.h"

namespace reports {

bool HoldsRecordedDayOf(const sheet::Book& book, int year, int month) {
    namespace wh = workhours::col;
    const int ws = workhours::kSheet;
    if (month < 1 || month > 12 || book.NumberSRC(ws, 1, wh::YearMark) == 0)
        return false;
    const int y0 = shell::WholeNumber(book.NumberSRC(ws, 1, wh::BookFirstYear));
    if (year < y0 || year >= y0 + workhours::kBookYears)
        return false;
    if (book.NumberSRC(ws, workhours::MonthBlockRow(year - y0, 1), wh::YearMark) == 0)
        return false;
    const int first = workhours::MonthBlockRow(year - y0, month);
    const int days = lib::GetDaysInMonth(year, month);
    for (int d = 0; d < days; ++d)
        if (workhours::IsRecordedDay(book, first + d))
            return true;
    return false;
}

} // namespace reports
