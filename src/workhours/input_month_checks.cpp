/*
 * Reruns the day checks over the shown month or year of the input grid and reads the month's count
 * columns to tell whether errors remain. CheckCrewMonth walks the month's day rows, reports
 * progress through optional callbacks and sets TableBusy while it runs, so the grid's selection
 * handlers make no checks of their own. RecheckAfterLoad completes a freshly loaded year whose
 * days lack a 7-day rest sum. NoteTotalsChanged compares the row 1 error total with the value
 * captured at load to decide whether the table counts as modified.
 */
#include "workhours/input_month_checks.h"

#include "sheet/book.h"
#include "workhours/book_layout.h"
#include "workhours/cell_access.h"
#include "workhours/day_rules.h"
#include "workhours/input_day_checks.h"

#include <algorithm>
#include <cmath>

namespace workhours {

namespace {
// First row of the shown year's block; with CurYear one past FirstYear it is kFirstDayRow +
// kRowsPerYear.
int ShownYearRow(const InputTableContext& ctx) {
    return kFirstDayRow + kRowsPerYear * (ctx.CurYear - ctx.FirstYear);
}

// Progress callbacks are optional; an empty one is skipped.
void Show(const std::function<void(int)>& display, int value) {
    if (display)
        display(value);
}
} // namespace

void CheckCrewMonth(InputTableContext& ctx, int /*mode*/) {
    // Only the three years starting at FirstYear are checked; a FirstYear of 0 returns at once.
    if (ctx.FirstYear == 0 || ctx.CurYear < ctx.FirstYear || ctx.CurYear > ctx.FirstYear + 2)
        return;
    // A year the workbook has not marked in its first day row is left unchecked.
    if (ctx.workBook && NumberAt(*ctx.workBook, ShownYearRow(ctx), col::YearMark) == 0)
        return;
    sheet::Book& grid = *ctx.f1;
    const bool display = !ctx.CrewLoading;
    if (display) {
        grid.SetFillModeSwitch(1, false);
        if (ctx.f3)
            ctx.f3->SetFillModeSwitch(2, true);
    }
    const bool byCommand = ctx.CheckShowsProgress > 0;
    // A check started by command opens its progress at 20 and shows 20 before the first day.
    const int start = byCommand ? 20 : 0;
    if (byCommand) {
        if (ctx.yieldToEvents)
            ctx.yieldToEvents();
        Show(ctx.showWaitProgress, 20);
    }
    ctx.TableBusy = true;
    const int first = ctx.shownMonthRow();
    for (int n = 1; n <= kRowsPerMonth; ++n) {
        const int row = first + n - 1;
        // With start 20, day 24 gives lround(20 + 80) = 100, so later days send no step; with
        // start 0, day 15 gives 50.
        const int progress = std::min(100, int(std::lround(start + n * 100.0 / 30)));
        if (IsBlank(grid, row, col::DayDate))
            continue;
        if (IsBlank(grid, row, col::DutyNo)) {
            // A day taken off the record keeps none of its earlier results.
            ClearDayResults(grid, row, true);
            ColourDayResults(grid, row);
            continue;
        }
        if (progress < 100) {
            Show(ctx.showWaitProgress, progress);
            if (byCommand && ctx.yieldToEvents)
                ctx.yieldToEvents();
            if (ctx.CrewLoading)
                Show(ctx.showProgress, progress);
        }
        // Each day is checked as an edit of kind 1, the kind a typed change sets.
        ctx.EditKind = 1;
        CheckCrewDay(ctx, row, col::FirstHalfHour);
        ColourDayResults(grid, row);
    }
    Show(ctx.showWaitProgress, 100);
    if (ctx.CrewLoading)
        Show(ctx.showProgress, 100);
    ctx.TableBusy = false;
    // The next check starts from 0 again unless a command asks for progress anew.
    ctx.CheckShowsProgress = 0;
    if (display) {
        if (ctx.f3)
            ctx.f3->SetFillModeSwitch(2, false);
        grid.SetFillModeSwitch(1, true);
    }
}

void UpDateCrewHours(InputTableContext& ctx) {
    ctx.TableBusy = true;
    CheckCrewMonth(ctx, 1);
    ctx.TableBusy = false;
}

void RecheckAfterLoad(InputTableContext& ctx) {
    sheet::Book& grid = *ctx.f1;
    const int first = ShownYearRow(ctx);
    // A shown year whose block lies outside the grid's day rows is skipped.
    if (first < kFirstDayRow || first > kLastDayRow)
        return;
    const int last = std::min(first + kRowsPerYear - 1, kLastDayRow);
    for (int row = first; row <= last; ++row) {
        if (!IsRecordedDay(grid, row)) {
            if (ClearDayResults(grid, row, true))
                ctx.LoadChangedResults = true;
        } else if (!HoldsNumber(grid, row, col::Rest7Days)) {
            Sum7DayRest(ctx, row);
            ctx.LoadChangedResults = true;
        }
    }
    // The gap found by the load has been dealt with, and the flag is cleared for the next load.
    ctx.SevenDayGapFound = false;
}

bool MonthHasErrors(const InputTableContext& ctx) {
    // No year is shown yet, so there is nothing to count.
    if (ShownYearRow(ctx) < 0 || ctx.CurYear < ctx.FirstYear)
        return false;
    const sheet::Book& grid = *ctx.f1;
    const int row = ctx.shownMonthRow();
    for (int c = col::MonthFlagCountFirst; c <= col::MonthFlagCountLast; ++c)
        if (NumberAt(grid, row, c) > 0)
            return true;
    if (NumberAt(grid, row, col::MonthPeriodErrors) > 0)
        return true;
    // OPA 90 breaches count only while Opa90Mode is on.
    return ctx.Opa90Mode > 0 && NumberAt(grid, row, col::MonthOpa90Breaches) > 0;
}

void NoteTotalsChanged(InputTableContext& ctx) {
    // Either change since load marks the table modified; nothing here ever clears it.
    if (ctx.LoadChangedResults ||
        long(NumberAt(*ctx.f1, 1, col::GridErrorTotal)) != ctx.TotalErrorsAtLoad)
        ctx.TableModified = 1;
}

} // namespace workhours
