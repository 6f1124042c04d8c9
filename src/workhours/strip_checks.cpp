/*
 * Each check clears its own strip cells first, then returns early when the selected column is not
 * accepted, the row lies above the day rows or the day lacks what the check needs, so a stale
 * verdict never stays in view. A check that runs writes its value and verdict through
 * setValueAndVerdict, red when the limit is broken, and then parks the strip's cursor.
 */
#include "workhours/strip_checks.h"

#include "sheet/book.h"
#include "workhours/book_layout.h"
#include "workhours/cell_access.h"
#include "workhours/status_strip.h"

namespace workhours {

void ShowRest24h(HalfHourReader& days, StatusStrip& strip, int row, int column) {
    strip.clearCells(strip::Rest24Value, strip::Rest24Verdict);
    const int c = CheckColumn(column);
    // CheckColumn gives a negative value for a column it does not accept; a day whose rest is not
    // recorded gets no 24-hour verdict.
    if (c < 0 || row < kFirstDayRow || !days.rest(row).recorded)
        return;
    const double rest = Rest24hEndingAt(days, row, c);
    // Example: 9.5 hours of rest is below 10, so E2 shows 9.5 and F2 "<10Hrs" in red; exactly 10
    // shows "OK".
    strip.setValueAndVerdict(strip::Rest24Value, rest, rest < 10, QLatin1StringView("<10Hrs"));
    strip.park();
}

void ShowRest7Days(const sheet::Book& grid, StatusStrip& strip, int row, int column) {
    strip.clearCells(strip::Rest7Value, strip::Rest7Verdict);
    if (row < kFirstDayRow || CheckColumn(column) < 0 || !HoldsNumber(grid, row, col::Rest7Days))
        return;
    const double rest = NumberAt(grid, row, col::Rest7Days);
    // The limit comes from Rest7DaysLimit for this row, not from a fixed 77, while the breach text
    // stays "<77Hrs".
    strip.setValueAndVerdict(strip::Rest7Value, rest, rest < Rest7DaysLimit(grid, row),
                             QLatin1StringView("<77Hrs"));
    strip.park();
}

void CheckOpa90Window(sheet::Book& grid, HalfHourReader& days, StatusStrip& strip, int row,
                      int column) {
    // Rows above kOpa90FirstRow only lose their stored rest; the strip's OPA 90 cells are left as
    // they were.
    if (row < kOpa90FirstRow) {
        ClearCell(grid, row, col::Opa90Rest);
        return;
    }
    strip.clearCells(strip::Opa90Value, strip::Opa90Verdict);
    const int c = CheckColumn(column);
    if (c < 0)
        return;
    const Opa90Outcome opa = days.rest(row).recorded ? EvaluateOpa90(days, row, c) : Opa90Outcome{};
    // Clearing the stored rest when a day of the window lacks records also keeps the breach
    // formula at 0, since its COUNT then finds no number.
    if (opa.evaluated && opa.allRecorded)
        PutNumber(grid, row, col::Opa90Rest, opa.leastRest);
    else
        ClearCell(grid, row, col::Opa90Rest);
    if (!opa.evaluated)
        return;
    strip.setValueAndVerdict(strip::Opa90Value, opa.selectedRest,
                             opa.allRecorded && opa.selectedRest < kOpa90MinRest,
                             QLatin1StringView("<36Hrs"));
    strip.park();
}

void ShowDayVerdicts(const sheet::Book& grid, StatusStrip& strip, int row, const BackScan& scan) {
    // A day with no work clears the rest, work, back-scan and periods cells instead of judging
    // them.
    if (scan.longestWork <= 0) {
        strip.clearCells(strip::Rest, strip::Work);
        strip.clearCells(strip::BackValue, strip::BackVerdict);
        strip.clearCells(strip::Periods, strip::Periods);
        return;
    }
    const double rest = NumberAt(grid, row, col::RestHrs);
    const double work = NumberAt(grid, row, col::WorkHrs);
    strip.setVerdict(strip::Rest, rest < 10, QLatin1StringView("<10Hrs"));
    // Example: 14.5 work hours is above 14 and shows "Wk>14"; exactly 14 shows "OK".
    strip.setVerdict(strip::Work, work > 14, QLatin1StringView("Wk>14"));
    strip.setValueAndVerdict(strip::BackValue, scan.longestRest, BackScanBreaks(grid, row, scan),
                             QLatin1StringView("<6Hrs"));
    strip.setVerdict(strip::Periods, NumberAt(grid, row, col::PeriodsNonConform) > 0,
                     QLatin1StringView("N/C"));
    strip.park();
}

} // namespace workhours
