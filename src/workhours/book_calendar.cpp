/*
 * Maps the workbook's day rows to dates: each of three years takes 372 rows from row 11, in twelve
 * 31-row blocks with spare rows after short months. BuildWorkBookCalendar writes day numbers,
 * dates, month lengths and weekly marks into those rows. PrevDayRow reads back the month lengths
 * the builder stored.
 */
#include "workhours/book_calendar.h"

#include "lib/dates.h"
#include "sheet/book.h"
#include "workhours/book_layout.h"
#include "workhours/cell_access.h"

namespace workhours {

int DaysInMonthOf(int year, int month) {
    return lib::GetDaysInMonth(year, month);
}

namespace {
// Floor division, so that rows below 11 fall into a block before the first.
int BlockIndex(int row) {
    const int offset = row - kFirstDayRow;
    // Rounds toward minus infinity. Row 5 gives offset -6 and block -1, where plain division would
    // give 0. Rows 11-41 are block 0 and row 42 is block 1.
    return offset >= 0 ? offset / kRowsPerMonth : -((-offset + kRowsPerMonth - 1) / kRowsPerMonth);
}
} // namespace

int MonthStartRow(int row) {
    const int start = kFirstDayRow + kRowsPerMonth * BlockIndex(row);
    return start < kFirstDayRow ? kFirstDayRow : start;
}

int PrevMonthStartRow(int row) {
    const int start = kFirstDayRow + kRowsPerMonth * (BlockIndex(row) - 1);
    return start < kFirstDayRow ? kFirstDayRow : start;
}

int PrevDayRow(const sheet::Book& book, int row) {
    if (row <= kFirstDayRow)
        return kFirstDayRow;
    // Inside a block the previous day is the row above; only a block's first row has to jump back.
    if (MonthStartRow(row) < row)
        return row - 1;
    const int p = PrevMonthStartRow(row);
    // For example, row 73 (March of year 0) goes back to block start 42; a stored 28 there gives
    // row 69, February's last day.
    const int n = int(NumberAt(book, p, col::MonthDays));
    // A block without its month length cannot name its last day; its last row is the best
    // guess and never a row of another month.
    if (n < 1 || n > kRowsPerMonth)
        return p + kRowsPerMonth - 1;
    return p + n - 1;
}

void BuildWorkBookCalendar(sheet::Book& book, int firstYear) {
    for (int i = 0; i < kBookYears; ++i) {
        const int year = firstYear + i;
        // Both counts restart each year, so the first week mark of every year falls on 7 January.
        int dayCount = 0;
        int weekCount = 0;
        for (int month = 1; month <= 12; ++month) {
            const int first = MonthBlockRow(i, month);
            const int n = DaysInMonthOf(year, month);
            book.SetNumberSRC(kSheet, first, col::MonthDays, n);
            for (int day = 1; day <= n; ++day) {
                const int row = first + day - 1;
                book.SetNumberSRC(kSheet, row, col::DayNo, day);
                book.SetTextSRC(kSheet, row, col::DayDate, lib::FormatDMY(day, month, year));
                if (++dayCount % 7 == 0) {
                    ++weekCount;
                    book.SetNumberSRC(kSheet, row, col::WeekNo, weekCount);
                    book.SetNumberSRC(kSheet, row, col::OwnRow, row);
                }
            }
        }
    }
}

QString DayRowDateText(int firstYear, int row) {
    if (row < kFirstDayRow || row > kLastDayRow)
        return {};
    const int offset = row - kFirstDayRow;
    const int year = firstYear + offset / kRowsPerYear;
    // 372 is 12 × 31, so the offset modulo 31 is the day. For example, row 400 has offset 389,
    // year index 1, remainder 17 within the year, month 1, day 18.
    const int month = offset % kRowsPerYear / kRowsPerMonth + 1;
    const int day = offset % kRowsPerMonth + 1;
    if (day > DaysInMonthOf(year, month))
        return {};
    return lib::FormatDMY(day, month, year);
}

QString DayRowDateText(const sheet::Book& book, int row) {
    if (row < kFirstDayRow || row > kLastDayRow)
        return {};
    const QString stored = book.TextSRC(kSheet, row, col::DayDate);
    if (stored.isEmpty())
        return {};
    const sheet::Value first = book.value(kSheet, 1, col::BookFirstYear);
    // Without a first year from 1900 to 9999 in R1C67, the row's place cannot become a date, so
    // the stored text is used.
    if (!first.isNumber() || !(first.number >= 1900 && first.number <= 9999))
        return lib::WithVisibleSeparators(stored);
    return DayRowDateText(int(first.number), row);
}

std::vector<int> BookDayRows(int firstYear) {
    std::vector<int> rows;
    // Three years hold at most 3 × 366 days, so the vector does not need to grow.
    rows.reserve(3 * 366);
    for (int i = 0; i < kBookYears; ++i)
        for (int month = 1; month <= 12; ++month) {
            const int first = MonthBlockRow(i, month);
            const int n = DaysInMonthOf(firstYear + i, month);
            for (int day = 1; day <= n; ++day)
                rows.push_back(first + day - 1);
        }
    return rows;
}

} // namespace workhours
