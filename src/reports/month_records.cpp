#include "reports/month_records.h"

#include "lib/dates.h"
#include "reports/unread_crew_files.h"
#include "sheet/book.h"
#include "shell/whole_number.h"
#include "workhours/book_layout.h"
#include "workhours/cell_access.h"

namespace reports {

namespace {

namespace wh = workhours::col;

// The first year of the book, or none when it has set up no year.
std::optional<int> bookFirstYear(const sheet::Book& book) {
    if (book.NumberSRC(workhours::kSheet, 1, wh::YearMark) == 0)
        return std::nullopt;
    return shell::WholeNumber(book.NumberSRC(workhours::kSheet, 1, wh::BookFirstYear));
}

bool yearSetUp(const sheet::Book& book, int y0, int year) {
    return year >= y0 && year < y0 + workhours::kBookYears &&
           book.NumberSRC(workhours::kSheet, workhours::MonthBlockRow(year - y0, 1),
                          wh::YearMark) != 0;
}

const QString kLastRecordedDay = QStringLiteral("last recorded day ");
const QString kNoDayRecorded = QStringLiteral("no day recorded");

} // namespace

bool HoldsRecordedDayOf(const sheet::Book& book, int year, int month) {
    const std::optional<int> y0 = bookFirstYear(book);
    if (month < 1 || month > 12 || !y0 || !yearSetUp(book, *y0, year))
        return false;
    const int first = workhours::MonthBlockRow(year - *y0, month);
    const int days = lib::GetDaysInMonth(year, month);
    for (int d = 0; d < days; ++d)
        if (workhours::IsRecordedDay(book, first + d))
            return true;
    return false;
}

std::optional<QDate> LastRecordedDay(const sheet::Book& book) {
    const std::optional<int> y0 = bookFirstYear(book);
    if (!y0)
        return std::nullopt;
    for (int year = *y0 + workhours::kBookYears - 1; year >= *y0; --year) {
        if (!yearSetUp(book, *y0, year))
            continue;
        for (int month = 12; month >= 1; --month) {
            const int first = workhours::MonthBlockRow(year - *y0, month);
            for (int d = lib::GetDaysInMonth(year, month); d >= 1; --d)
                if (workhours::IsRecordedDay(book, first + d - 1))
                    return QDate(year, month, d);
        }
    }
    return std::nullopt;
}

WithoutRecords StandingWithoutRecords(int year, int month,
                                      const std::optional<QDate>& lastRecordedDay,
                                      const std::optional<QDate>& signOn) {
    const QDate first(year, month, 1);
    if (!first.isValid())
        return WithoutRecords::Aboard;
    if (lastRecordedDay)
        return *lastRecordedDay < first ? WithoutRecords::Left : WithoutRecords::Aboard;
    const QDate monthEnd = first.addDays(first.daysInMonth() - 1);
    if (signOn && signOn->isValid() && *signOn <= monthEnd.addMonths(-kServiceMonths))
        return WithoutRecords::Left;
    return WithoutRecords::Aboard;
}

QString LeftShipReason(const std::optional<QDate>& lastRecordedDay) {
    if (!lastRecordedDay || !lastRecordedDay->isValid())
        return kNoDayRecorded;
    return kLastRecordedDay + lib::FormatDMY(lastRecordedDay->day(), lastRecordedDay->month(),
                                             lastRecordedDay->year());
}

bool IsLeftShipReason(const QString& reason) {
    return reason == kNoDayRecorded || reason.startsWith(kLastRecordedDay);
}

QString NoDayOfMonthReason(const sheet::Book& book, int year, int month,
                           const std::optional<QDate>& signOn) {
    const std::optional<QDate> last = LastRecordedDay(book);
    return StandingWithoutRecords(year, month, last, signOn) == WithoutRecords::Left
               ? LeftShipReason(last)
               : kNoDayOfMonth;
}

} // namespace reports
