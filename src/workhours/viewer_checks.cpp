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

void ViewLeastRest24h(ViewerContext& ctx, int row) {
    sheet::Book& grid = *ctx.f1;
    const int prev = row > kFirstDayRow ? PrevDayRow(grid, row) : 0;
    // No windows without a previous day that holds a rest record.
    if (prev == 0 || !IsRecordedDay(grid, prev) || !IsRecordedDay(grid, row)) {
        ClearCell(grid, row, col::LeastRest24h);
        return;
    }
    grid.SetNumberSRC(kSheet, row, col::LeastRest24h,
                      LeastRestOfWindows(ReadDaySlots(grid, prev), ReadDaySlots(grid, row),
                                         RestReading::ByWorkMark));
}

void ViewCheck24HourRest(ViewerContext& ctx, int row, int column) {
    StatusStrip strip(ctx.f3);
    ShowRest24h(*ctx.f1, strip, row, column);
}

void ViewCheck7DayRest(ViewerContext& ctx, int row, int column) {
    StatusStrip strip(ctx.f3);
    ShowRest7Days(*ctx.f1, strip, row, column);
}

void ViewSum7DayRest(ViewerContext& ctx, int row) {
    WriteSevenDayRest(*ctx.f1, row);
}

void ViewCheckOpa90(ViewerContext& ctx, int row, int column) {
    StatusStrip strip(ctx.f3);
    CheckOpa90Window(*ctx.f1, strip, row, column);
}

void ViewCheckDay(ViewerContext& ctx, int row, int column) {
    sheet::Book& grid = *ctx.f1;
    StatusStrip strip(ctx.f3);
    strip.clearResults();
    if (row < kFirstDayRow || row > kLastDayRow || IsBlank(grid, row, col::DayDate))
        return;
    if (IsBlank(grid, row, col::DutyNo)) {
        ClearDayResults(grid, row, false);
        return;
    }
    strip.setDayNumber(NumberAt(grid, row, col::DayNo));
    // A day without a rest record keeps no result, whichever cell is selected.
    if (!IsRecordedDay(grid, row)) {
        ClearDayResults(grid, row, false);
        return;
    }
    const int c = CheckColumn(column);
    if (c < 0)
        return;
    ViewLeastRest24h(ctx, row);
    ViewCheck24HourRest(ctx, row, c);
    ViewCheck7DayRest(ctx, row, c);
    ViewSum7DayRest(ctx, row);
    if (shell::state().Opa90Mode > 0) {
        ViewCheckOpa90(ctx, row, c);
    } else {
        ClearCell(grid, row, col::Opa90Rest);
        strip.setText(strip::Opa90Value, QStringLiteral("N/A"));
        strip.setText(strip::Opa90Verdict, QStringLiteral("N/A"));
    }
    SetBreachFlags(grid, row);

    const BackScan scan = ScanBack24h(grid, row, c);
    strip.setValue(strip::BackValue, scan.longestRest);
    // No rest run of 6 hours in the 24 hours back, and no period of 6 hours in the day.
    const bool back = scan.longestRest < 6 && HoldsNumber(grid, row, col::PeriodLongest) &&
                      NumberAt(grid, row, col::PeriodLongest) < 6;
    if (back)
        grid.SetNumberSRC(kSheet, row, col::FlagBack24h, 1);
    else
        ClearCell(grid, row, col::FlagBack24h);
    ShowDayVerdicts(grid, strip, row, scan);
}

void ViewCheckAllDays(ViewerContext& ctx) {
    if (NumberAt(shell::WorkBook(), 1, col::YearMark) == 0)
        return;
    sheet::Book& grid = *ctx.f1;
    grid.SetFillModeSwitch(1, false);
    for (int row = kFirstDayRow; row <= kLastDayRow; ++row) {
        if (IsBlank(grid, row, col::DayDate))
            continue;
        ViewCheckDay(ctx, row, col::FirstHalfHour);
        ColourDayResults(grid, row);
    }
    grid.SetFillModeSwitch(1, true);
}

} // namespace workhours
