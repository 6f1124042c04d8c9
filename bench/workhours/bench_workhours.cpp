// Speed of the rest-hour checks on a crew member's three years of recorded days.
#include "sheet/book.h"
#include "shell/holders.h"
#include "shell/program_state.h"
#include "workhours/book_calendar.h"
#include "workhours/book_layout.h"
#include "workhours/input_day_checks.h"
#include "workhours/input_formulas.h"
#include "workhours/input_month_checks.h"
#include "workhours/templates/templates.h"
#include "workhours/viewer_checks.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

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
    shell::resetState();
    sheet::Book grid, strip;
    BuildViewWrkTblTemplate(grid);
    BuildWorkBookCalendar(grid, kFirstYear);
    SetBookWindowRows(grid, kFirstYear);
    FillDays(grid, true);
    shell::WorkBook().SetNumberSRC(kSheet, 1, col::YearMark, 1);
    shell::state().Opa90Mode = 1;
    ViewerContext ctx{&grid, &strip};
    for (auto _ : state)
        ViewCheckAllDays(ctx);
    state.counters["days"] = double(BookDayRows(kFirstYear).size());
}
BENCHMARK(ViewerWholeBook)->Unit(benchmark::kMillisecond);

// The same days and the viewer's per-day results (least rest in 24 hours, the 24 hours and the
// back scan ending at the first half-hour, the least rest of the 168-hour windows, OPA 90,
// flags) computed over a plain array: the floor the whole-book check is measured against.
void PlainArrayBaseline(benchmark::State& state) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> extra(17, 40);
    std::vector<std::array<bool, 48>> work(BookDayRows(kFirstYear).size());
    for (auto& day : work) {
        const int from = extra(rng);
        for (int k = 1; k <= 48; ++k)
            day[std::size_t(k - 1)] = k <= 8 || (k >= 25 && k <= 32) || (k >= from && k < from + 4);
    }
    struct Result {
        double least24 = 0, rest24 = 0, rest7 = 0, opa90 = 0, backRun = 0;
        bool flags[5] = {};
    };
    std::vector<Result> results(work.size());
    std::vector<int> rest(work.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < work.size(); ++i)
            rest[i] = int(std::count(work[i].begin(), work[i].end(), false));
        for (std::size_t i = 1; i < work.size(); ++i) {
            const auto& prev = work[i - 1];
            const auto& day = work[i];
            Result& r = results[i];
            int window = rest[i - 1], least = window;
            for (std::size_t k = 1; k < 48; ++k) {
                window += int(!day[k - 1]) - int(!prev[k - 1]);
                least = std::min(least, window);
            }
            r.least24 = least / 2.0;
            r.rest24 = (rest[i - 1] - int(!prev[0]) + int(!day[0])) / 2.0;
            int run = 0, best = 0;
            for (std::size_t k = 1; k < 48; ++k) {
                run = prev[k] ? 0 : run + 1;
                best = std::max(best, run);
            }
            r.backRun = std::max(best, day[0] ? 0 : run + 1) / 2.0;
            // The 168-hour windows ending at each half-hour of the day; days before the book
            // are full rest.
            int whole = 0;
            for (std::size_t j = i - std::min<std::size_t>(i, 6); j < i; ++j)
                whole += rest[j];
            whole += 48 * int(6 - std::min<std::size_t>(i, 6));
            const bool firstInBook = i >= 7;
            const auto restOfFirst = [&](std::size_t k) {
                return firstInBook ? int(!work[i - 7][k]) : 1;
            };
            int week = whole + (firstInBook ? rest[i - 7] : 48) - restOfFirst(0) + int(!day[0]);
            int leastWeek = week;
            for (std::size_t k = 1; k < 48; ++k) {
                week += int(!day[k]) - restOfFirst(k);
                leastWeek = std::min(leastWeek, week);
            }
            r.rest7 = leastWeek / 2.0;
            if (i >= 3) {
                const auto& first = work[i - 3];
                int opa = rest[i - 2] + rest[i - 1] + rest[i - 3] - int(!first[0]) + int(!day[0]);
                int leastOpa = opa;
                for (std::size_t k = 1; k < 48; ++k) {
                    opa += int(!day[k]) - int(!first[k]);
                    leastOpa = std::min(leastOpa, opa);
                }
                r.opa90 = leastOpa / 2.0;
            }
            r.flags[0] = r.backRun < 6;
            r.flags[1] = rest[i] < 20;
            r.flags[2] = rest[i] < 20;
            r.flags[3] = r.least24 < 10;
            r.flags[4] = r.rest7 < 77;
        }
        benchmark::DoNotOptimize(results.data());
        benchmark::ClobberMemory();
    }
    state.counters["days"] = double(work.size());
}
BENCHMARK(PlainArrayBaseline)->Unit(benchmark::kMillisecond);

struct InputTable {
    InputTable() {
        shell::resetState();
        BuildWrkTblTemplate(grid);
        SetTotalFormulas(grid, QStringLiteral(","));
        BuildWorkBookCalendar(grid, kFirstYear);
        SetDayFormulas(grid, kFirstYear, QStringLiteral(","));
        FillDays(grid, false);
        shell::WorkBook().SetNumberSRC(kSheet, 11, col::YearMark, 1);
        ctx.f1 = &grid;
        ctx.f3 = &strip;
        ctx.FirstYear = kFirstYear;
        shell::ProgramState& s = shell::state();
        s.CurYear = kFirstYear;
        s.ShownMonth = 7;
        s.Opa90Mode = 1;
        UpDateCrewHours(ctx);
    }
    sheet::Book grid, strip;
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
