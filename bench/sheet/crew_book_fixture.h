#pragma once

#include "sheet/book.h"

// A book shaped like a crew member's three-year record of work hours: one row a day in rows
// 11-1126, each with a date, a weekday, 48 half-hour cells ("X" when working), the two day
// formulas (hours of work and of rest), a few numbers and styled blank cells (about 80 used
// cells a day), and the month totals of the 36 months with a grand total over them.
namespace crewbook {

constexpr int kFirstRow = 11;
constexpr int kLastRow = 1126;
constexpr int kDateCol = 1;
constexpr int kWeekdayCol = 2;
constexpr int kFirstHalfHourCol = 3; // C
constexpr int kHalfHours = 48;       // C..AX
constexpr int kWorkCol = 51;         // AY: =COUNTA($C11:$AX11)/2
constexpr int kRestCol = 52;         // AZ: =24-AY11
constexpr int kFirstNumberCol = 53;
constexpr int kLastUsedCol = 80;
constexpr int kMonthWorkCol = 85; // CG: month totals on each month's first row
constexpr int kMonthRestCol = 86; // CH
constexpr int kLastCol = kMonthRestCol;

void buildCrewBook(sheet::Book& book);

} // namespace crewbook
