#include "workhours/viewer_checks.h"

#include "sheet/book.h"
#include "shell/holders.h"
#include "shell/program_state.h"
#include "workhours/book_calendar.h"
#include "workhours/book_layout.h"
#include "workhours/cell_access.h"
#include "workhours/day_rules.h"
#include "workhours/rest_windows.h"
#include "workhours/status_strip.h"
#include "workhours/strip_checks.h"

namespace workhours {

int ViewPrevMonthLastRow(const sheet::Book& grid, int row) {
    if (row < kFirstDayRow + kRowsPerMonth)
        return kFirstDayRow;
    const int start = PrevMonthStartRow(row);
    return start + int(NumberAt(grid, start, col::MonthDays)) - 1;
}

namespace {
void LeastRest24h(sheet::Book& grid, HalfHourReader& days, int row) {
    if (!days.rest(row).recorded) {
        ClearCell(grid, row, col::LeastRest24h);
        return;
    }
    const DayBits prev = WindowDay(days, PreviousDayRow(grid, row));
    PutNumber(grid, row, col::LeastRest24h, LeastRestOfWindows(prev, days.day(row)));
}

// The day's check, reading the half-hours through days, which the caller may share between days.
void CheckViewedDay(ViewerContext& ctx, HalfHourReader& days, StatusStrip& strip, int row,
                    int column);
} // namespace

void ViewLeastRest24h(ViewerContext& ctx, int row) {
    HalfHourReader days(*ctx.f1);
    LeastRest24h(*ctx.f1, days, row);
}

void ViewCheck24HourRest(ViewerContext& ctx, int row, int column) {
    StatusStrip strip(ctx.f3);
    HalfHourReader days(*ctx.f1);
    ShowRest24h(days, strip, row, column);
}

void ViewCheck7DayRest(ViewerContext& ctx, int row, int column) {
    StatusStrip strip(ctx.f3);
    ShowRest7Days(*ctx.f1, strip, row, column);
}

void ViewSum7DayRest(ViewerContext& ctx, int row) {
    HalfHourReader days(*ctx.f1);
    WriteSevenDayRest(*ctx.f1, days, row);
}

void ViewCheckOpa90(ViewerContext& ctx, int row, int column) {
    StatusStrip strip(ctx.f3);
    HalfHourReader days(*ctx.f1);
    CheckOpa90Window(*ctx.f1, days, strip, row, column);
}

void ViewCheckDay(ViewerContext& ctx, int row, int column) {
    HalfHourReader days(*ctx.f1);
    StatusStrip strip(ctx.f3);
    CheckViewedDay(ctx, days, strip, row, column);
}

namespace {
void CheckViewedDay(ViewerContext& ctx, HalfHourReader& days, StatusStrip& strip, int row,
                    int column) {
    sheet::Book& grid = *ctx.f1;
    strip.clearResults();
    if (row < kFirstDayRow || row > kLastDayRow || IsBlank(grid, row, col::DayDate))
        return;
    if (IsBlank(grid, row, col::DutyNo)) {
        ClearDayResults(grid, row, false);
        return;
    }
    strip.setDayNumber(NumberAt(grid, row, col::DayNo));
    // A day without a rest record keeps no result, whichever cell is selected.
    if (!days.rest(row).recorded) {
        ClearDayResults(grid, row, false);
        return;
    }
    const int c = CheckColumn(column);
    if (c < 0)
        return;
    LeastRest24h(grid, days, row);
    ShowRest24h(days, strip, row, c);
    WriteSevenDayRest(grid, days, row);
    if (shell::state().Opa90Mode > 0) {
        CheckOpa90Window(grid, days, strip, row, c);
    } else {
        ClearCell(grid, row, col::Opa90Rest);
        strip.setText(strip::Opa90Value, QLatin1StringView("N/A"));
        strip.setText(strip::Opa90Verdict, QLatin1StringView("N/A"));
    }
    SetBreachFlags(grid, days, row);
    ShowRest7Days(grid, strip, row, c);

    const BackScan scan = ScanBack24h(days, row, c);
    strip.setValue(strip::BackValue, scan.longestRest);
    ShowDayVerdicts(grid, strip, row, scan);
}
} // namespace

namespace {
// The cells of a day row that its check reads or writes, apart from the half-hours, which are
// read in one run.
constexpr int kDayCheckColumns[] = {
    col::DayNo,      col::DutyNo,           col::DayDate,       col::WorkHrs,
    col::RestHrs,    col::LeastRest24h,     col::Rest7Days,     col::Opa90StartRow,
    col::OwnRow,     col::SevenDayStartRow, col::FlagRest6,     col::FlagRest10,
    col::FlagWork14, col::FlagAny24h,       col::FlagRest77,    col::FlagBack24h,
    col::Exc24Flag,  col::Exc7DFlag,        col::PeriodLongest, col::PeriodsNonConform,
    col::Opa90Rest};
} // namespace

void ViewCheckAllDays(ViewerContext& ctx) {
    if (NumberAt(shell::WorkBook(), 1, col::YearMark) == 0)
        return;
    sheet::Book& grid = *ctx.f1;
    grid.SetFillModeSwitch(1, false);
    // The check writes no half-hour and no rest hours, so each day's are read once for the
    // whole walk.
    HalfHourReader days(grid);
    // Each day's check leaves its verdicts in the strip; only the last day's stay in view.
    StatusStrip strip(ctx.f3);
    strip.deferChanges();
    for (int row = kFirstDayRow; row <= kLastDayRow; ++row) {
        // The next day's cells come into the cache while this day is checked.
        PrefetchCells(grid, row + 1, kDayCheckColumns);
        if (IsBlank(grid, row, col::DayDate))
            continue;
        CheckViewedDay(ctx, days, strip, row, col::FirstHalfHour);
        ColourDayResults(grid, row);
    }
    strip.applyChanges();
    grid.SetFillModeSwitch(1, true);
}

} // namespace workhours
