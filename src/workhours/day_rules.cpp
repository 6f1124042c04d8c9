/*
 * Runs the rest-hour checks that the input table and the viewer share, one day row of a
 * crew-workbook grid at a time. A HalfHourReader supplies each day's half-hour bits and rest
 * record. The window helpers join the day with the day before it, or with the six days before it
 * for the 7-day rule, and turn counted half-hour cells into hours by halving them. Results go back
 * in a fixed order: WriteSevenDayRest stores Rest7Days, then SetBreachFlags reads the stored
 * results to set the flags, and ColourDayResults reads those flags.
 */
#include "workhours/day_rules.h"

#include "sheet/book.h"
#include "workhours/book_calendar.h"
#include "workhours/book_layout.h"
#include "workhours/cell_access.h"
#include "workhours/rest_windows.h"

#include <algorithm>

namespace workhours {

int CheckColumn(int c) {
    return IsHalfHourColumn(c) ? c : -1;
}

DayBits WindowDay(HalfHourReader& days, int row) {
    // Row 0, which PreviousDayRow returns for the book's first day, and unrecorded days both give
    // a default DayBits, so a caller may walk back past the book's start without its own bounds
    // check.
    if (row < kFirstDayRow || !days.rest(row).recorded)
        return DayBits{};
    return days.day(row);
}

int PreviousDayRow(const sheet::Book& grid, int row) {
    return row <= kFirstDayRow ? 0 : PrevDayRow(grid, row);
}

double Rest24hEndingAt(HalfHourReader& days, int row, int c) {
    const DayBits prev = WindowDay(days, PreviousDayRow(days.grid(), row));
    // Counts the previous day's and this day's rest cells inside the window that ends at c; each
    // cell is a half-hour, so 20 cells give 10 hours.
    return RestCellsEndingAt(prev, days.day(row), c) / 2.0;
}

BackScan ScanBack24h(HalfHourReader& days, int row, int c) {
    BackScan scan;
    // A day recorded as 24 rest hours is not scanned. The rest is 6 for c up to 16 and then rises
    // half an hour per column (c = 30 gives 13), and work is fixed at 8.
    if (days.rest(row).hours == 24) {
        scan.longestRest = c <= 16 ? 6 : (c - 4) / 2.0;
        scan.longestWork = 8;
        return scan;
    }
    const DayBits prev = WindowDay(days, PreviousDayRow(days.grid(), row));
    const BackRuns runs = LongestRunsBack(prev, days.day(row), c);
    scan.longestRest = runs.longestRest;
    scan.longestWork = runs.longestWork;
    // A run over 23 hours is taken as the whole 24, with work set to 8 as in the shortcut above.
    if (scan.longestRest > 23) {
        scan.longestRest = 24;
        scan.longestWork = 8;
    }
    return scan;
}

bool BackScanBreaks(const sheet::Book& grid, int row, const BackScan& scan) {
    // Both conditions must hold: a short run alone, or a blank PeriodLongest, never breaks.
    return scan.longestRest < 6 && HoldsNumber(grid, row, col::PeriodLongest) &&
           NumberAt(grid, row, col::PeriodLongest) < 6;
}

bool DayBreaksBackScan(HalfHourReader& days, int row) {
    return days.rest(row).recorded &&
           BackScanBreaks(days.grid(), row, ScanBack24h(days, row, col::FirstHalfHour));
}

Opa90Outcome EvaluateOpa90(HalfHourReader& days, int row, int c) {
    const sheet::Book& grid = days.grid();
    Opa90Outcome out;
    if (row < kOpa90FirstRow)
        return out;
    const int first = int(NumberAt(grid, row, col::Opa90StartRow));
    // A start row outside the book, or one not before this row, leaves the outcome unevaluated.
    if (first < kFirstDayRow || first >= row)
        return out;
    int found[2] = {kFirstDayRow, kFirstDayRow};
    int nFound = 0;
    // Looks at the five rows after first for positive own-row numbers and keeps the first two as
    // the middle days, stopping once one reaches this row; a slot that gets no row keeps
    // kFirstDayRow.
    for (int k = 1; k <= 5; ++k) {
        const int own = int(NumberAt(grid, first + k, col::OwnRow));
        if (own <= 0)
            continue;
        if (nFound < 2)
            found[nFound] = own;
        ++nFound;
        if (own >= row)
            break;
    }
    const int d1 = found[0], d2 = found[1];
    out.evaluated = true;
    // selectedRest and leastRest are filled even when allRecorded is false, so callers must check
    // that flag.
    out.allRecorded = days.rest(first).recorded && days.rest(d1).recorded &&
                      days.rest(d2).recorded && days.rest(row).recorded && d1 < d2 && d2 < row;
    const DayBits firstDay = days.day(first);
    const DayBits day = days.day(row);
    const double rest1 = days.rest(d1).hours;
    const double rest2 = days.rest(d2).hours;
    out.selectedRest = Opa90WindowRest(firstDay, rest1, rest2, day, c);
    out.leastRest = LeastOpa90WindowRest(firstDay, rest1, rest2, day);
    return out;
}

double LeastRest7Days(HalfHourReader& days, int row) {
    const sheet::Book& grid = days.grid();
    // The six whole days before the day, then the day the windows open in.
    double wholeDays = 0;
    int r = row;
    // Once the walk reaches row 0, PreviousDayRow keeps returning 0, so days before the book's
    // start count as WindowDay's default.
    for (int i = 0; i < 6; ++i) {
        r = PreviousDayRow(grid, r);
        wholeDays += CountBits(RestCells(WindowDay(days, r))) / 2.0;
    }
    // The day before the six whole days, where the longest windows open; it is 0 if the walk
    // already left the book.
    const int first = r == 0 ? 0 : PreviousDayRow(grid, r);
    return LeastRestOfLongWindows(WindowDay(days, first), wholeDays, days.day(row));
}

double Rest7DaysLimit(const sheet::Book& grid, int row) {
    return NumberAt(grid, row, col::Exc7DFlag) > 0 ? kRest7DaysMinWithException : kRest7DaysMin;
}

void WriteSevenDayRest(sheet::Book& grid, HalfHourReader& days, int row) {
    if (!days.rest(row).recorded) {
        ClearCell(grid, row, col::Rest7Days);
        return;
    }
    PutNumber(grid, row, col::Rest7Days, LeastRest7Days(days, row));
}

namespace {
void SetFlag(sheet::Book& grid, int row, int column, bool on) {
    if (on)
        PutNumber(grid, row, column, 1);
    else
        ClearCell(grid, row, column);
}
bool Above0(const sheet::Book& grid, int row, int column) {
    return NumberAt(grid, row, column) > 0;
}
} // namespace

void SetBreachFlags(sheet::Book& grid, HalfHourReader& days, int row) {
    const double work = NumberAt(grid, row, col::WorkHrs);
    const double rest = NumberAt(grid, row, col::RestHrs);
    SetFlag(grid, row, col::FlagRest10, rest < 10);
    SetFlag(grid, row, col::FlagWork14, work > 14);
    // A 24-hour exception divides the rest differently; it never lowers the 10 hours.
    SetFlag(grid, row, col::FlagAny24h,
            HoldsNumber(grid, row, col::LeastRest24h) &&
                NumberAt(grid, row, col::LeastRest24h) < 10);
    // Reads the stored 7-day value, so WriteSevenDayRest must run first. With the exception flag
    // the limit is 70 instead of 77: 72 hours is flagged only without the exception.
    SetFlag(grid, row, col::FlagRest77,
            HoldsNumber(grid, row, col::Rest7Days) &&
                NumberAt(grid, row, col::Rest7Days) < Rest7DaysLimit(grid, row));
    SetFlag(grid, row, col::FlagRest6,
            HoldsNumber(grid, row, col::PeriodLongest) &&
                NumberAt(grid, row, col::PeriodLongest) < 6);
    SetFlag(grid, row, col::FlagBack24h, DayBreaksBackScan(days, row));
}

bool ClearDayResults(sheet::Book& grid, int row, bool withRestPeriods) {
    bool found = false;
    // Only non-blank cells count, so the return value tells whether the row held any results.
    const auto clear = [&](int c1, int c2) {
        for (int c = c1; c <= c2; ++c)
            if (!IsBlank(grid, row, c)) {
                found = true;
                ClearCell(grid, row, c);
            }
    };
    clear(col::LeastRest24h, col::Rest7Days);
    clear(col::FlagRest6, col::FlagBack24h);
    clear(col::Opa90Rest, col::Opa90Rest);
    if (withRestPeriods)
        clear(col::PeriodCount, col::PeriodsNonConform);
    return found;
}

void ColourDayResults(sheet::Book& grid, int row) {
    // A flag above 0 turns its result cell red, so this must run after SetBreachFlags.
    const auto colour = [&](int column, int flag) {
        SetCellFontColor(grid, row, column, Above0(grid, row, flag) ? kVerdictRed : kResultBlack);
    };
    colour(col::WorkHrs, col::FlagWork14);
    colour(col::RestHrs, col::FlagRest10);
    colour(col::LeastRest24h, col::FlagAny24h);
    colour(col::Rest7Days, col::FlagRest77);
}

} // namespace workhours
