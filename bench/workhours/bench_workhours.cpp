// Speed of the rest-hour checks on a crew member's three years of recorded days.
#include "sheet/book.h"
#include "shell/holders.h"
#include "shell/program_state.h"
#include "workhours/book_calendar.h"
#include "workhours/book_layout.h"
#include "workhours/input_day_checks.h"
#include "workhours/input_formulas.h"
#include "workhours/input_month_checks.h"
#include "workhours/rest_periods.h"
#include "workhours/templates/templates.h"
#include "workhours/viewer_checks.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

using namespace workhours;

namespace {

constexpr int kFirstYear = 2019;

// A day of the benchmark's book.
struct BenchDay {
    // work[k] is true when half-hour k + 1 of the day is worked.
    std::array<bool, 48> work{};
    bool exc24 = false, exc7 = false;
};

// Watch-keeping days with some variety: work 00-04 and 12-16 plus a random extra block. Every
// eighth day rests 00-05 and 12-17 only (the 24 hours before the watch day after it hold no 6
// hours' rest either), and some days carry a 24-hour or a 7-day exception.
std::vector<BenchDay> BenchDays() {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> extra(17, 40);
    // One entry per day row, in BookDayRows order.
    std::vector<BenchDay> days(BookDayRows(kFirstYear).size());
    for (std::size_t i = 0; i < days.size(); ++i) {
        BenchDay& d = days[i];
        const int from = extra(rng);
        // Split days work half-hours 11-24 and 35-48. Day 7 is both split and a 24-hour exception,
        // because 7 % 8 and 7 % 13 are both 7. Day 5 is the first 7-day exception.
        const bool split = i % 8 == 7;
        for (int k = 1; k <= 48; ++k)
            d.work[std::size_t(k - 1)] =
                split ? (k > 10 && k <= 24) || k > 34
                      : k <= 8 || (k >= 25 && k <= 32) || (k >= from && k < from + 4);
        d.exc24 = i % 13 == 7;
        d.exc7 = i % 17 == 5;
    }
    return days;
}

// Half-hour k + 1 sets bit k of text, so the first half-hour is bit 0.
DayBits BitsOfDay(const BenchDay& d) {
    DayBits bits;
    for (std::size_t k = 0; k < 48; ++k)
        if (d.work[k])
            bits.text |= std::uint64_t(1) << k;
    return bits;
}

// The rest periods (columns 95-100) the input table stores with each day of the book, which
// the viewer reads and does not work out.
std::vector<RestPeriodsResult> StoredPeriods(const std::vector<BenchDay>& days) {
    std::vector<RestPeriodsResult> out;
    DayBits prev; // the day before the book is full rest
    for (const BenchDay& d : days) {
        const DayBits bits = BitsOfDay(d);
        // Every bench day works some half-hours, so fullRest is false for each of them.
        const bool fullRest = std::none_of(d.work.begin(), d.work.end(), [](bool w) { return w; });
        // Each day's periods depend on the day before, so the days must go in book order with prev
        // carried along.
        out.push_back(ComputeRestPeriods(prev, bits, fullRest, d.exc24));
        prev = bits;
    }
    return out;
}

// InputTable passes false, which leaves the hour cells to the formulas SetDayFormulas wrote
// earlier.
void FillDays(sheet::Book& grid, bool withValues) {
    const std::vector<BenchDay> days = BenchDays();
    const std::vector<int> rows = BookDayRows(kFirstYear);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = rows[i];
        grid.SetNumberSRC(kSheet, row, col::DutyNo, 1);
        grid.SetNumberSRC(kSheet, row, col::SeaPort, 0);
        int worked = 0;
        for (int k = 0; k < 48; ++k)
            if (days[i].work[std::size_t(k)]) {
                grid.SetTextSRC(kSheet, row, col::FirstHalfHour + k, QStringLiteral("X"));
                ++worked;
            }
        if (days[i].exc24)
            grid.SetNumberSRC(kSheet, row, col::Exc24Flag, 1);
        if (days[i].exc7)
            grid.SetNumberSRC(kSheet, row, col::Exc7DFlag, 1);
        if (withValues) {
            grid.SetNumberSRC(kSheet, row, col::WorkHrs, worked / 2.0);
            grid.SetNumberSRC(kSheet, row, col::RestHrs, (48 - worked) / 2.0);
        }
    }
}

// The rest periods as a stored book holds them.
void FillStoredPeriods(sheet::Book& grid) {
    // BenchDays uses the same seed on every call, so these periods match the days FillDays wrote.
    const std::vector<RestPeriodsResult> periods = StoredPeriods(BenchDays());
    const std::vector<int> rows = BookDayRows(kFirstYear);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const RestPeriodsResult& p = periods[i];
        grid.SetNumberSRC(kSheet, rows[i], col::PeriodCount, p.count);
        grid.SetNumberSRC(kSheet, rows[i], col::PeriodRestTotal, p.total);
        grid.SetNumberSRC(kSheet, rows[i], col::PeriodLongest, p.longest);
        grid.SetNumberSRC(kSheet, rows[i], col::PeriodSecond, p.second);
        grid.SetNumberSRC(kSheet, rows[i], col::PeriodThird, p.third);
        if (p.nonConforming)
            grid.SetNumberSRC(kSheet, rows[i], col::PeriodsNonConform, 1);
    }
}

// Times the viewer's all-day check on a grid holding the hours and stored periods. Afterwards it
// reports how many day rows hold a number in the two flag columns. Those counts can be compared
// with PlainArrayBaseline's flag73 and flag78.
void ViewerWholeBook(benchmark::State& state) {
    shell::resetState();
    sheet::Book grid, strip;
    BuildViewWrkTblTemplate(grid);
    BuildWorkBookCalendar(grid, kFirstYear);
    SetBookWindowRows(grid, kFirstYear);
    FillDays(grid, true);
    FillStoredPeriods(grid);
    // The year mark goes into the shared work book, not into grid.
    shell::WorkBook().SetNumberSRC(kSheet, 1, col::YearMark, 1);
    shell::state().Opa90Mode = 1;
    ViewerContext ctx{&grid, &strip};
    for (auto _ : state)
        ViewCheckAllDays(ctx);
    int flagged[2] = {};
    for (int row : BookDayRows(kFirstYear)) {
        flagged[0] += grid.value(kSheet, row, col::FlagRest6).isNumber();
        flagged[1] += grid.value(kSheet, row, col::FlagBack24h).isNumber();
    }
    state.counters["days"] = double(BookDayRows(kFirstYear).size());
    state.counters["flag73"] = flagged[0];
    state.counters["flag78"] = flagged[1];
}
BENCHMARK(ViewerWholeBook)->Unit(benchmark::kMillisecond);

// The same days and the viewer's per-day results (least rest in 24 hours, the 24 hours and the
// back scan ending at the first half-hour, the least rest of the 168-hour windows, OPA 90,
// flags 73-78 and the strip's verdicts from the stored periods) computed over a plain array:
// the floor the whole-book check is measured against.
void PlainArrayBaseline(benchmark::State& state) {
    const std::vector<BenchDay> days = BenchDays();
    const std::vector<RestPeriodsResult> periods = StoredPeriods(days);
    struct Result {
        double least24 = 0, rest24 = 0, rest7 = 0, opa90 = 0, opa90Selected = 0, backRun = 0;
        bool flags[6] = {}; // 73-78
        bool backBreaks = false, periodsNc = false;
    };
    std::vector<Result> results(days.size());
    std::vector<int> rest(days.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < days.size(); ++i)
            rest[i] = int(std::count(days[i].work.begin(), days[i].work.end(), false));
        for (std::size_t i = 0; i < days.size(); ++i) {
            const auto& day = days[i].work;
            // The day before the book is full rest.
            const auto prevRest = [&](std::size_t k) {
                return i > 0 ? int(!days[i - 1].work[k]) : 1;
            };
            // window starts as the whole of the day before. Each step drops that day's half-hour k
            // - 1 and adds today's, so step k covers the day before from k and today up to k - 1.
            const int prevTotal = i > 0 ? rest[i - 1] : 48;
            Result& r = results[i];
            int window = prevTotal, least = window;
            for (std::size_t k = 1; k < 48; ++k) {
                window += int(!day[k - 1]) - prevRest(k - 1);
                least = std::min(least, window);
            }
            r.least24 = least / 2.0;
            // This is the window one step on: the day before without its first half-hour, plus
            // today's first.
            r.rest24 = (prevTotal - prevRest(0) + int(!day[0])) / 2.0;
            // A full rest day counts as a 6-hour run. Otherwise run counts rest half-hours of the
            // day before from its second one, and adds one when today starts with rest. Ten
            // trailing rest half-hours plus a resting start give 11, which is 5.5 hours unless an
            // earlier run is longer.
            if (rest[i] == 48) {
                r.backRun = 6;
            } else {
                int run = 0, best = 0;
                for (std::size_t k = 1; k < 48; ++k) {
                    run = prevRest(k) ? run + 1 : 0;
                    best = std::max(best, run);
                }
                best = std::max(best, day[0] ? 0 : run + 1);
                r.backRun = best > 46 ? 24 : best / 2.0;
            }
            // The 168-hour windows ending at each half-hour of the day; days before the book
            // are full rest.
            int whole = 0;
            // Adds the rest of up to six days before today, counting each day before the book as
            // 48. For i = 2 this is rest[0] + rest[1] + 4 * 48.
            for (std::size_t j = i - std::min<std::size_t>(i, 6); j < i; ++j)
                whole += rest[j];
            whole += 48 * int(6 - std::min<std::size_t>(i, 6));
            const bool firstInBook = i >= 7;
            const auto restOfFirst = [&](std::size_t k) {
                return firstInBook ? int(!days[i - 7].work[k]) : 1;
            };
            // The first window runs from day i - 7's second half-hour through today's first, 288 +
            // 47 + 1 = 336 half-hours. firstInBook tells whether day i - 7 exists. Each step drops
            // another half-hour of that day and adds one of today's.
            int week = whole + (firstInBook ? rest[i - 7] : 48) - restOfFirst(0) + int(!day[0]);
            int leastWeek = week;
            for (std::size_t k = 1; k < 48; ++k) {
                week += int(!day[k]) - restOfFirst(k);
                leastWeek = std::min(leastWeek, week);
            }
            r.rest7 = leastWeek / 2.0;
            // From the fourth day on, this is the 72-hour window over the three days before,
            // shifted by one half-hour. opa90Selected keeps that first window and opa90 keeps the
            // least over the slide. Earlier days keep 0.
            if (i >= 3) {
                const auto& first = days[i - 3].work;
                int opa = rest[i - 2] + rest[i - 1] + rest[i - 3] - int(!first[0]) + int(!day[0]);
                r.opa90Selected = opa / 2.0;
                int leastOpa = opa;
                for (std::size_t k = 1; k < 48; ++k) {
                    opa += int(!day[k]) - int(!first[k]);
                    leastOpa = std::min(leastOpa, opa);
                }
                r.opa90 = leastOpa / 2.0;
            }
            const double longest = periods[i].longest;
            // rest[i] counts half-hours, so flags[1] means under 10 hours of rest and flags[2]
            // over 14 hours of work. flags[4] compares with 70 hours on a 7-day exception day.
            r.flags[0] = longest < 6;
            r.flags[1] = rest[i] < 20;
            r.flags[2] = 48 - rest[i] > 28;
            r.flags[3] = r.least24 < 10;
            r.flags[4] = r.rest7 < (days[i].exc7 ? 70 : 77);
            r.flags[5] = r.backRun < 6 && longest < 6;
            r.backBreaks = r.flags[5];
            r.periodsNc = periods[i].nonConforming;
        }
        // Keeps the results from being optimized away.
        benchmark::DoNotOptimize(results.data());
        benchmark::ClobberMemory();
    }
    int flagged[2] = {};
    for (const Result& r : results) {
        flagged[0] += r.flags[0];
        flagged[1] += r.flags[5];
    }
    state.counters["days"] = double(days.size());
    state.counters["flag73"] = flagged[0];
    state.counters["flag78"] = flagged[1];
}
BENCHMARK(PlainArrayBaseline)->Unit(benchmark::kMillisecond);

// Builds an input-table grid with its formulas and the bench days but no hour values. It is
// checked once, so each benchmark starts from a checked book.
struct InputTable {
    InputTable() {
        shell::resetState();
        BuildWrkTblTemplate(grid);
        SetTotalFormulas(grid, QStringLiteral(","));
        BuildWorkBookCalendar(grid, kFirstYear);
        SetDayFormulas(grid, kFirstYear, QStringLiteral(","));
        FillDays(grid, false);
        // Here the year mark goes into row 11 of the shared work book.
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

// The flag is set again before every call, whatever the previous call left in it.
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
    // A fixed day of the shown month. Column 40 alternates between "X" and empty, so every check
    // follows a real change.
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
