// Speed of the rest-hour checks on a crew member's three years of recorded days.
#include "sheet/book.h"
#include "workhours/book_calendar.h"
#include "workhours/book_layout.h"
#include "workhours/input_day_checks.h"
#include "workhours/input_formulas.h"
#include "workhours/input_month_checks.h"
#include "workhours/templates/templates.h"
#include "workhours/viewer_checks.h"

#include <benchmark/benchmark.h>

#include <random>

using namespace workhours;

namespace {

constexpr int kFirstYear = 2019;

// Watch-keeping days with some variety: work 00-04 and 12-16 plus a random extra block.
void FillDays(sheet::Book& grid, bool withValues) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> extra(17, 40);
    for (int row : BookDayRows(kFirstYear)) {
        grid.SetNumberSRC(kSheet, row, col::DutyNo, 1);
        grid.SetNumberSRC(kSheet, row, col::SeaPort, 0);
        const int from = extra(rng);
        int worked = 0;
        for (int k = 1; k <= 48; ++k) {
            const bool work = k <= 8 || (k >= 25 && k <= 32) || (k >= from && k < from + 4);
            if (work) {
                grid.SetTextSRC(kSheet, row, col::FirstHalfHour + k - 1, QStringLiteral("X"));
                ++worked;
            }
        }
        if (withValues) {
            grid.SetNumberSRC(kSheet, row, col::WorkHrs, worked / 2.0);
            grid.SetNumberSRC(kSheet, row, col::RestHrs, (48 - worked) / 2.0);
        }
    }
}

void ViewerWholeBook(benchmark::State& state) {
    sheet::Book grid, strip, work;
    BuildViewWrkTblTemplate(grid);
    BuildWorkBookCalendar(grid, kFirstYear);
    SetBookWindowRows(grid, kFirstYear);
    FillDays(grid, true);
    work.SetNumberSRC(kSheet, 1, col::YearMark, 1);
    ViewerContext ctx{&grid, &strip, &work, 1};
    for (auto _ : state)
        ViewCheckAllDays(ctx);
    state.counters["days"] = double(BookDayRows(kFirstYear).size());
}
BENCHMARK(ViewerWholeBook)->Unit(benchmark::kMillisecond);

struct InputTable {
    InputTable() {
        BuildWrkTblTemplate(grid);
        SetTotalFormulas(grid, QStringLiteral(","));
        BuildWorkBookCalendar(grid, kFirstYear);
        SetDayFormulas(grid, kFirstYear, QStringLiteral(","));
        FillDays(grid, false);
        work.SetNumberSRC(kSheet, 11, col::YearMark, 1);
        ctx.f1 = &grid;
        ctx.f3 = &strip;
        ctx.workBook = &work;
        ctx.FirstYear = kFirstYear;
        ctx.CurYear = kFirstYear;
        ctx.ShownMonth = 7;
        ctx.Opa90Mode = 1;
        UpDateCrewHours(ctx);
    }
    sheet::Book grid, strip, work;
    InputTableContext ctx;
};

void MonthRecheck(benchmark::State& state) {
    InputTable table;
    for (auto _ : state) {
        table.ctx.CheckShowsProgress = 1;
        UpDateCrewHours(table.ctx);
        benchmark::DoNotOptimize(table.grid.NumberSRC(kSheet, 1, col::GridErrorTotal));
    }
}
BENCHMARK(MonthRecheck)->Unit(benchmark::kMillisecond);

void DayCheckAfterEdit(benchmark::State& state) {
    InputTable table;
    const int row = DayRowOf(kFirstYear, kFirstYear, 7, 15);
    bool marked = false;
    for (auto _ : state) {
        marked = !marked;
        table.grid.SetTextSRC(kSheet, row, 40, marked ? QStringLiteral("X") : QString());
        table.ctx.EditKind = 1;
        CheckCrewDay(table.ctx, row, 40);
        // What the window reads after the check: the month's error counts and the total.
        benchmark::DoNotOptimize(MonthHasErrors(table.ctx));
        benchmark::DoNotOptimize(table.grid.NumberSRC(kSheet, 1, col::GridErrorTotal));
    }
}
BENCHMARK(DayCheckAfterEdit)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
