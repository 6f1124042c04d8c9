#pragma once

#include "workhours/half_hours.h"

namespace sheet {
class Book;
}

// The parts of the rest-hour rules that the input table's and the viewer's checks share.
// All of them read and write day rows of a grid laid out as the crew workbook.
namespace workhours {

// The column a check works at: the selected half-hour, or -1 for any other cell (day number,
// Duties No., Sea/Port, date, results, remarks). The strip's windows end with the selected
// half-hour, so from any other cell a check shows the day number only and computes nothing:
// a window ending elsewhere would give a verdict that no rule and no table holds.
int CheckColumn(int col);

// A day as the windows see it: a day without a rest record, and any day before the book's
// first day (row 0), counts as full rest whatever marks its cells still hold.
DayBits WindowDay(HalfHourReader& days, int row);
// The row of the calendar day before the day, or 0 for the book's first day.
int PreviousDayRow(const sheet::Book& grid, int row);

// Rest in the 24 hours that end with half-hour column c of a recorded day.
double Rest24hEndingAt(HalfHourReader& days, int row, int c);

// Longest rest run (T) and longest work run (G) in the 24 hours back from column c.
struct BackScan {
    double longestRest = 0;
    double longestWork = 0;
};
BackScan ScanBack24h(HalfHourReader& days, int row, int c);
// Whether the 24 hours back break the 6-hour rule. A window that ends while a rest period
// still runs cuts that period short, so a short run alone is no breach: the day's own periods
// (column 97) must hold none of 6 hours too, as the day's flags and the errors table judge it.
bool BackScanBreaks(const sheet::Book& grid, int row, const BackScan& scan);
// The day's back-scan verdict as flag 78 stores it: whether the 24 hours that end with the
// day's first half-hour break the rule above, as the viewer's whole-book check leaves it. The
// windows ending later reach into the day itself (the one ending at 24:00 is the day), whose
// own periods flag 73 judges already; the flag tells whether the rest before the day was short.
// The strip judges the selected half-hour; a stored flag must not depend on where the cursor
// stood.
bool DayBreaksBackScan(HalfHourReader& days, int row);

// The OPA 90 window of a recorded day: the day three day rows back (column 62), the two days
// after it found by their own row numbers (column 64), and the day.
struct Opa90Outcome {
    bool evaluated = false;   // the day has a window at all
    double selectedRest = 0;  // rest of the window ending with the selected half-hour
    double leastRest = 0;     // least rest of the windows ending at each half-hour of the day
    bool allRecorded = false; // all four days of the window hold a rest record
};
Opa90Outcome EvaluateOpa90(HalfHourReader& days, int row, int c);
constexpr int kOpa90FirstRow = 14;
constexpr double kOpa90MinRest = 36;

// The least rest of the 168-hour windows that end at each half-hour of a recorded day.
double LeastRest7Days(HalfHourReader& days, int row);
// Rest in 7 days under this is a breach; a 7-day exception lowers it, never further.
constexpr double kRest7DaysMin = 77;
constexpr double kRest7DaysMinWithException = 70;
double Rest7DaysLimit(const sheet::Book& grid, int row);

// Writes the 7-day value (column 57) of a recorded day, or clears it for a day without a rest
// record. Both copies of the rules store the same value.
// The grid is the one days reads.
void WriteSevenDayRest(sheet::Book& grid, HalfHourReader& days, int row);

// Writes flags 73-78 of a recorded day from its hours, results, exceptions and half-hours.
// The grid is the one days reads.
void SetBreachFlags(sheet::Book& grid, HalfHourReader& days, int row);

// Clears the results a check owns: columns 56, 57, 102 and the flags 73-78, and the rest
// periods 95-100 when the check owns those too.
// Returns whether anything was there to clear.
bool ClearDayResults(sheet::Book& grid, int row, bool withRestPeriods);

// Result cells 53, 54, 56 and 57 in red where their flag is set, black otherwise.
void ColourDayResults(sheet::Book& grid, int row);

} // namespace workhours
