/*
 * Runs the input table's rest-hour checks for one day row and writes their results back into the
 * grid, showing them on the status strip. Each single-check entry point makes its own
 * HalfHourReader and strip. CheckCrewDay runs the checks in a fixed order over one shared reader,
 * which is valid because none of the steps writes half-hours or rest hours. The context's EditKind
 * decides whether rest periods are recomputed and is reset by that step.
 */
#include "workhours/input_day_checks.h"

#include "sheet/book.h"
#include "shell/program_state.h"
#include "workhours/book_calendar.h"
#include "workhours/book_layout.h"
#include "workhours/cell_access.h"
#include "workhours/day_rules.h"
#include "workhours/rest_periods.h"
#include "workhours/rest_windows.h"
#include "workhours/status_strip.h"
#include "workhours/strip_checks.h"

namespace workhours {

// Each year spans kRowsPerYear rows and each month kRowsPerMonth, counted from the first day row;
// in the book's first year, month 3 starts at kFirstDayRow + 2 * kRowsPerMonth.
int InputTableContext::shownMonthRow() const {
    const shell::ProgramState& s = shell::state();
    return kFirstDayRow + kRowsPerYear * (s.CurYear - FirstYear) +
           kRowsPerMonth * (s.ShownMonth - 1);
}

int PrevMonthLastRow(const InputTableContext& ctx, int row, int month) {
    // p is the block row of the month before `month`: the shown month's row moved back (ShownMonth
    // - month) months, then one more. Adding that month's day count from MonthDays, minus 1, gives
    // its last day row.
    const int p =
        ctx.shownMonthRow() - kRowsPerMonth * (shell::state().ShownMonth - month) - kRowsPerMonth;
    // Rows within the first month's block, or a p outside the day rows, fall back to the first day
    // row.
    if (row < kFirstDayRow + kRowsPerMonth || p < kFirstDayRow || p > kLastDayRow)
        return kFirstDayRow;
    return p + int(NumberAt(*ctx.f1, p, col::MonthDays)) - 1;
}

namespace {
void LeastRest24h(sheet::Book& grid, HalfHourReader& days, int row) {
    // An unrecorded day gets its cell cleared, not set to zero.
    if (!IsRecordedDay(grid, row)) {
        ClearCell(grid, row, col::LeastRest24h);
        return;
    }
    // The previous day's masks are passed together with the day's own.
    const DayBits prev = WindowDay(days, PreviousDayRow(grid, row));
    PutNumber(grid, row, col::LeastRest24h, LeastRestOfWindows(prev, days.day(row)));
}

void RestPeriods(InputTableContext& ctx, HalfHourReader& days, int row, int column) {
    // Columns that CheckColumn rejects leave the stored results untouched.
    if (CheckColumn(column) < 0)
        return;
    sheet::Book& grid = *ctx.f1;
    // EditKind is reset before the recorded-day test, so it ends up 0 on both branches.
    ctx.EditKind = 0;
    if (!IsRecordedDay(grid, row)) {
        ClearCells(grid, row, col::PeriodCount, col::PeriodsNonConform);
        return;
    }
    const DayBits prev = WindowDay(days, PreviousDayRow(grid, row));
    // The last two arguments say whether the day's rest hours are exactly 24 and whether its
    // 24-hour exception flag is set.
    const RestPeriodsResult result =
        ComputeRestPeriods(prev, days.day(row), NumberAt(grid, row, col::RestHrs) == 24,
                           NumberAt(grid, row, col::Exc24Flag) > 0);
    PutNumber(grid, row, col::PeriodCount, result.count);
    PutNumber(grid, row, col::PeriodRestTotal, result.total);
    PutNumber(grid, row, col::PeriodLongest, result.longest);
    PutNumber(grid, row, col::PeriodSecond, result.second);
    PutNumber(grid, row, col::PeriodThird, result.third);
    // A conforming day gets an empty cell, not 0.
    if (result.nonConforming)
        PutNumber(grid, row, col::PeriodsNonConform, 1);
    else
        ClearCell(grid, row, col::PeriodsNonConform);
}
} // namespace

void CalcLeastRest24h(InputTableContext& ctx, int row) {
    HalfHourReader days(*ctx.f1);
    LeastRest24h(*ctx.f1, days, row);
}

void Check24HourRest(InputTableContext& ctx, int row, int column) {
    StatusStrip strip(ctx.f3);
    HalfHourReader days(*ctx.f1);
    ShowRest24h(days, strip, row, column);
}

void Check7DayRest(InputTableContext& ctx, int row, int column) {
    StatusStrip strip(ctx.f3);
    ShowRest7Days(*ctx.f1, strip, row, column);
}

void Sum7DayRest(InputTableContext& ctx, int row) {
    HalfHourReader days(*ctx.f1);
    WriteSevenDayRest(*ctx.f1, days, row);
}

void CalcRestPeriods(InputTableContext& ctx, int row, int column) {
    HalfHourReader days(*ctx.f1);
    RestPeriods(ctx, days, row, column);
}

void CheckOpa90(InputTableContext& ctx, int row, int column) {
    StatusStrip strip(ctx.f3);
    HalfHourReader days(*ctx.f1);
    CheckOpa90Window(*ctx.f1, days, strip, row, column);
}

void CheckCrewDay(InputTableContext& ctx, int row, int column) {
    // Without a first year the book has no calendar, so nothing is checked.
    if (ctx.FirstYear == 0)
        return;
    sheet::Book& grid = *ctx.f1;
    StatusStrip strip(ctx.f3);
    // The strip's results are cleared first, so every early return below leaves them blank.
    strip.clearResults();
    if (row < kFirstDayRow || row > kLastDayRow || IsBlank(grid, row, col::DayDate))
        return;
    if (IsBlank(grid, row, col::DutyNo)) {
        ClearDayResults(grid, row, true);
        return;
    }
    strip.setDayNumber(NumberAt(grid, row, col::DayNo));
    // A day without a rest record keeps no result, whichever cell is selected.
    if (!IsRecordedDay(grid, row)) {
        ClearDayResults(grid, row, true);
        ctx.EditKind = 0;
        return;
    }
    const int c = CheckColumn(column);
    if (c < 0)
        return;
    // The check writes no half-hour and no rest hours, so each day's are read once.
    HalfHourReader days(grid);
    LeastRest24h(grid, days, row);
    ShowRest24h(days, strip, row, c);
    WriteSevenDayRest(grid, days, row);
    // Rest periods are recomputed only while EditKind is positive, and RestPeriods sets it back to
    // 0.
    if (ctx.EditKind > 0)
        RestPeriods(ctx, days, row, c);
    if (shell::state().Opa90Mode > 0) {
        CheckOpa90Window(grid, days, strip, row, c);
    } else {
        // Without OPA 90 the stored OPA 90 rest is cleared. The strip shows N/A only when
        // CheckShowsProgress is 0.
        ClearCell(grid, row, col::Opa90Rest);
        if (ctx.CheckShowsProgress == 0) {
            strip.setText(strip::Opa90Value, QLatin1StringView("N/A"));
            strip.setText(strip::Opa90Verdict, QLatin1StringView("N/A"));
        }
    }
    SetBreachFlags(grid, days, row);
    // The strip shows the 7-day value and verdict just stored, with the day's exception.
    ShowRest7Days(grid, strip, row, c);

    // The verdicts come last and take the result of ScanBack24h over the shared reader.
    ShowDayVerdicts(grid, strip, row, ScanBack24h(days, row, c));
}

} // namespace workhours
