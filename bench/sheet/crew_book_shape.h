#pragma once

#include "sheet/book.h"

namespace bench {

constexpr int kFirstDayRow = 11;
constexpr int kLastDayRow = 1126;
constexpr int kWorkTotalCol = 103; // month sums of the day's work hours
constexpr int kRestTotalCol = 104;

// First row of month m (0..35) of the three years.
inline int monthRow(int m) {
    return kFirstDayRow + 31 * m;
}

// Fills a book shaped like a crew member's three-year workbook: ~80 used cells a day, the
// two day formulas per row, each month's flag counts and hour sums on its first row, and
// the totals of those totals in row 1.
void buildCrewBook(sheet::Book& book);

} // namespace bench
