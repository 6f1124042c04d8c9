// Generated months checked by the input table's rules, compared with a small computation of
// the same definitions on plain arrays of days.
#include "day_book.h"

#include "shell/program_state.h"
#include "workhours/book_calendar.h"
#include "workhours/book_layout.h"
#include "workhours/viewer_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace workhours;
using namespace workhours::testing;

namespace {

struct Day {
    int row = 0;
    bool firstOfMonth = false;
    bool recorded = false;
    bool fullRest = false;
    std::vector<bool> work = std::vector<bool>(48, false);
    bool exc24 = false, exc7 = false;
    double workHrs = 0, restHrs = 0;
    std::string workMarks = "X"; // how the worked half-hours are marked, in turn
};

using Opt = std::optional<double>;

struct Expected {
    Opt least24, rest7, longest, nonConf, opa90;
    bool flag[6] = {}; // 73-78
};

HourMarks MarksOf(const Day& d) {
    HourMarks m(48, '.');
    for (int k = 0; k < 48; ++k)
        m[std::size_t(k)] = d.work[std::size_t(k)] ? 'X' : '.';
    return MarkedWith(m, d.workMarks);
}

std::vector<Day> Generate(int firstYear, std::mt19937& rng) {
    std::vector<Day> days;
    std::uniform_int_distribution<int> pct(0, 99);
    std::uniform_int_distribution<int> slot(0, 47);
    std::uniform_int_distribution<int> length(1, 20);
    std::uniform_int_distribution<int> blocks(1, 4);
    // Some days carry marks of a book written elsewhere; drawn apart so that the days
    // themselves stay as generated.
    std::mt19937 markRng{std::uint32_t(firstYear)};
    const std::string foreign[] = {"x", "W", "_", "#", "xW_#X1"};
    std::uniform_int_distribution<int> markPct(0, 99), markKind(0, 4);
    for (int row : BookDayRows(firstYear)) {
        Day d;
        d.row = row;
        d.firstOfMonth = MonthStartRow(row) == row;
        const int kind = pct(rng);
        if (kind < 4) {
            d.fullRest = true;
        } else if (kind < 7) {
            std::fill(d.work.begin(), d.work.end(), true);
        } else if (kind < 17) {
            // Rest split as a 24-hour exception allows it, or nearly: one long period and two
            // short ones.
            std::fill(d.work.begin(), d.work.end(), true);
            std::uniform_int_distribution<int> longRest(10, 16), shortRest(1, 5);
            for (int n : {longRest(rng), shortRest(rng), shortRest(rng)})
                for (int k = slot(rng); n > 0 && k < 48; ++k, --n)
                    d.work[std::size_t(k)] = false;
        } else {
            for (int b = blocks(rng); b > 0; --b)
                for (int k = slot(rng), n = length(rng); n > 0 && k < 48; ++k, --n)
                    d.work[std::size_t(k)] = true;
        }
        d.recorded = pct(rng) >= 6;
        d.exc24 = pct(rng) < (kind >= 7 && kind < 17 ? 40 : 4);
        d.exc7 = pct(rng) < 4;
        if (markPct(markRng) < 15)
            d.workMarks = foreign[markKind(markRng)];
        const int worked = int(std::count(d.work.begin(), d.work.end(), true));
        d.workHrs = worked / 2.0;
        d.restHrs = d.fullRest ? 24 : (48 - worked) / 2.0;
        days.push_back(d);
    }
    return days;
}

// A day as every window sees it: a day without a record, and a day before the book, is
// full rest whatever marks it holds.
std::vector<bool> RestOf(const std::vector<Day>& days, long i) {
    if (i < 0 || !days[std::size_t(i)].recorded)
        return std::vector<bool>(48, true);
    std::vector<bool> rest(48);
    for (int k = 0; k < 48; ++k)
        rest[std::size_t(k)] = !days[std::size_t(i)].work[std::size_t(k)];
    return rest;
}

// The rest periods of one 24-hour window, in tenths of an hour.
struct WindowRuns {
    std::vector<long> runs; // in time order
    long p(std::size_t n) const {
        std::vector<long> sorted = runs;
        std::sort(sorted.rbegin(), sorted.rend());
        return n < sorted.size() ? sorted[n] : 0;
    }
    bool breaksRule() const { return p(0) < 60 || p(0) + p(1) < 100; }
    // Under a 24-hour exception the 10 hours lie in the longest period (6 hours at least) and
    // the two longest of the others that last an hour or more; any other rest is surplus.
    bool breaksExceptionRule() const {
        std::vector<long> others;
        for (std::size_t n = 1; n < runs.size(); ++n)
            if (p(n) >= 10)
                others.push_back(p(n));
        others.resize(std::max<std::size_t>(others.size(), 2));
        return p(0) < 60 || p(0) + others[0] + others[1] < 100;
    }
};

// The 24 hours ending with the day's half-hour k.
WindowRuns RunsEndingAt(const std::vector<bool>& prev, const std::vector<bool>& day, int k) {
    std::vector<bool> window(prev.begin() + k + 1, prev.end());
    window.insert(window.end(), day.begin(), day.begin() + k + 1);
    WindowRuns w;
    long run = 0;
    for (bool rest : window) {
        if (rest) {
            ++run;
        } else {
            if (run)
                w.runs.push_back(run * 5);
            run = 0;
        }
    }
    if (run)
        w.runs.push_back(run * 5);
    return w;
}

// The longest run of rest, in tenths of an hour, in the 24 hours before the day's first
// half-hour ends: the previous day from 00:30 on, then the day's first half-hour.
long LongestRestRun(const std::vector<bool>& prev, const std::vector<bool>& day) {
    std::vector<bool> window(prev.begin() + 1, prev.end());
    window.push_back(day.front());
    long run = 0, longest = 0;
    for (bool rest : window) {
        run = rest ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest * 5;
}

// Every window ending at a worked half-hour must keep to the rule (with a 24-hour exception,
// to the exception's division). The day shows the first window with a longest period under 6,
// else the first breaking the rule in force, else the first the exception was needed for;
// a day that keeps to the rule shows the window that last raised the best longest period
// (below 6 hours first, then 6 or more).
std::pair<double, bool> Periods(const std::vector<bool>& prev, const std::vector<bool>& own,
                                const Day& day) {
    if (day.fullRest)
        return {24, false};
    std::optional<WindowRuns> shortest, underTen, exceptionBreach;
    long bestShort = 0, bestLong = 0, chosen1 = 0, chosen2 = 0;
    for (int k = 0; k < 48; ++k) {
        if (!day.work[std::size_t(k)])
            continue;
        const WindowRuns w = RunsEndingAt(prev, own, k);
        long p1 = w.p(0), p2 = w.p(1);
        if (p1 > 230)
            p2 = 0;
        if (p1 < 60 && !shortest)
            shortest = w;
        if (p1 >= 60 && p1 + p2 < 100 && !underTen)
            underTen = w;
        if (w.breaksRule() && w.breaksExceptionRule() && !exceptionBreach)
            exceptionBreach = w;
        if (p1 < 60 && p1 > bestShort) {
            bestShort = p1;
            chosen1 = p1, chosen2 = p2;
        } else if (p1 >= 60 && p1 > bestLong) {
            bestLong = p1;
            chosen1 = p1, chosen2 = p2;
        }
    }
    if (shortest)
        return {shortest->p(0) / 10.0, true};
    if (day.exc24 && exceptionBreach)
        return {exceptionBreach->p(0) / 10.0, true};
    if (underTen)
        return {underTen->p(0) / 10.0, !day.exc24};
    const long longest = bestShort > 0 ? bestShort : chosen1;
    return {longest / 10.0, !day.exc24 && (longest < 60 || longest + chosen2 < 100)};
}

std::vector<Expected> Compute(const std::vector<Day>& days) {
    std::vector<Expected> out(days.size());
    for (std::size_t i = 0; i < days.size(); ++i) {
        const Day& d = days[i];
        Expected& e = out[i];
        if (!d.recorded)
            continue;
        const long at = long(i);
        const std::vector<bool> prev = RestOf(days, at - 1);
        const std::vector<bool> own = RestOf(days, at);
        int least = 48;
        for (int j = 0; j < 48; ++j) {
            const int rest = int(std::count(prev.begin() + j, prev.end(), true) +
                                 std::count(own.begin(), own.begin() + j, true));
            least = std::min(least, rest);
        }
        e.least24 = least / 2.0;
        const auto [longest, nonConf] = Periods(prev, own, d);
        e.longest = longest;
        e.nonConf = nonConf;
        // The 168-hour windows ending at each half-hour of the day, over eight days of cells.
        std::vector<int> sums(1, 0);
        for (long j = at - 7; j <= at; ++j)
            for (bool rest : RestOf(days, j))
                sums.push_back(sums.back() + rest);
        int least7 = 7 * 48;
        for (int k = 0; k < 48; ++k) {
            const int end = 7 * 48 + k + 1;
            least7 = std::min(least7, sums[std::size_t(end)] - sums[std::size_t(end - 7 * 48)]);
        }
        e.rest7 = least7 / 2.0;
        if (i >= 3 && days[i - 3].recorded && days[i - 2].recorded && days[i - 1].recorded) {
            double leastOpa = 72;
            for (int c = 0; c < 48; ++c) {
                double rest = days[i - 2].restHrs + days[i - 1].restHrs;
                for (int k = c + 1; k < 48; ++k)
                    rest += days[i - 3].work[std::size_t(k)] ? 0 : 0.5;
                for (int k = 0; k <= c; ++k)
                    rest += d.work[std::size_t(k)] ? 0 : 0.5;
                leastOpa = std::min(leastOpa, rest);
            }
            e.opa90 = leastOpa;
        }
        e.flag[0] = *e.longest < 6;
        e.flag[1] = d.restHrs < 10;
        e.flag[2] = d.workHrs > 14;
        e.flag[3] = *e.least24 < 10;
        e.flag[4] = *e.rest7 < (d.exc7 ? 70 : 77);
        // No run of 6 hours' rest in the 24 hours that end with the day's first half-hour, on a
        // day whose own periods hold none of 6 hours either. A full rest day counts 6 hours.
        const long before = d.fullRest ? 60 : LongestRestRun(prev, own);
        e.flag[5] = before < 60 && *e.longest < 6;
    }
    return out;
}

void Fill(DayBook& book, const std::vector<Day>& days) {
    for (const Day& d : days) {
        if (d.fullRest)
            book.setFullRestDay(d.row);
        else
            book.setDay(d.row, MarksOf(d));
        if (!d.recorded) {
            // Hour marks stay, the day's record does not.
            book.grid.SetTextSRC(kSheet, d.row, col::DutyNo, QString());
            if (!book.liveFormulas) {
                book.grid.SetTextSRC(kSheet, d.row, col::WorkHrs, QString());
                book.grid.SetTextSRC(kSheet, d.row, col::RestHrs, QString());
            }
        }
        if (d.exc24)
            book.grid.SetNumberSRC(kSheet, d.row, col::Exc24Flag, 1);
        if (d.exc7)
            book.grid.SetNumberSRC(kSheet, d.row, col::Exc7DFlag, 1);
    }
}

Opt Stored(const DayBook& book, int row, int c) {
    return book.has(row, c) ? Opt(book.num(row, c)) : std::nullopt;
}

// The results both copies store: columns 56 and 57, flags 73, 76, 77 and 78 and the N/C mark.
std::vector<Opt> Results(const DayBook& book, int row) {
    std::vector<Opt> out;
    for (int c : {col::LeastRest24h, col::Rest7Days, col::FlagRest6, col::FlagAny24h,
                  col::FlagRest77, col::FlagBack24h, col::PeriodsNonConform})
        out.push_back(Stored(book, row, c));
    return out;
}

// With values written by the test, and with the grid's own day formulas computing them.
class RandomComparison : public ::testing::TestWithParam<bool> {};

TEST_P(RandomComparison, StoredResultsMatchTheDefinitions) {
    std::mt19937 rng(20240611);
    for (int firstYear : {2019, 2023}) {
        const std::vector<Day> days = Generate(firstYear, rng);
        DayBook book(firstYear, GetParam());
        shell::state().Opa90Mode = 1;
        Fill(book, days);
        book.checkMonths(firstYear, 1, firstYear + 2, 12);
        const std::vector<Expected> expected = Compute(days);
        int compared = 0;
        // Days whose own periods are short, with and without short rest before them.
        int shortBefore = 0, shortOwnOnly = 0;
        for (std::size_t i = 0; i < days.size(); ++i) {
            const int row = days[i].row;
            const Expected& e = expected[i];
            SCOPED_TRACE(::testing::Message() << "year " << firstYear << " row " << row);
            if (days[i].recorded) {
                ASSERT_DOUBLE_EQ(book.num(row, col::WorkHrs), days[i].workHrs);
                ASSERT_DOUBLE_EQ(book.num(row, col::RestHrs), days[i].restHrs);
            }
            ASSERT_EQ(Stored(book, row, col::LeastRest24h), e.least24);
            ASSERT_EQ(Stored(book, row, col::Rest7Days), e.rest7);
            ASSERT_EQ(Stored(book, row, col::PeriodLongest), e.longest);
            ASSERT_EQ(book.has(row, col::PeriodsNonConform), e.nonConf.value_or(0) > 0);
            ASSERT_EQ(Stored(book, row, col::Opa90Rest), e.opa90);
            for (int f = 0; f < 6; ++f)
                ASSERT_EQ(book.has(row, col::FlagRest6 + f), e.flag[f]) << "flag " << 73 + f;
            ++compared;
            shortBefore += e.flag[5];
            shortOwnOnly += e.flag[0] && !e.flag[5];
        }
        EXPECT_GT(compared, 1000);
        EXPECT_GT(shortBefore, 10);
        EXPECT_GT(shortOwnOnly, 10);

        // The viewer's copy, run over the same grid, stores the same results on every day; the
        // N/C mark and the periods it shows are the stored ones.
        std::vector<std::vector<Opt>> input;
        for (const Day& d : days)
            input.push_back(Results(book, d.row));
        ViewerContext viewer = ViewerOn(book, 1);
        ViewCheckAllDays(viewer);
        for (std::size_t i = 0; i < days.size(); ++i) {
            const int row = days[i].row;
            const Expected& e = expected[i];
            SCOPED_TRACE(::testing::Message() << "viewer, year " << firstYear << " row " << row);
            ASSERT_EQ(Results(book, row), input[i]);
            ASSERT_EQ(Stored(book, row, col::LeastRest24h), e.least24);
            ASSERT_EQ(Stored(book, row, col::Rest7Days), e.rest7);
            ASSERT_EQ(book.has(row, col::PeriodsNonConform), e.nonConf.value_or(0) > 0);
            ASSERT_EQ(book.has(row, col::FlagRest6), e.flag[0]);
            ASSERT_EQ(book.has(row, col::FlagAny24h), e.flag[3]);
            ASSERT_EQ(book.has(row, col::FlagRest77), e.flag[4]);
            ASSERT_EQ(book.has(row, col::FlagBack24h), e.flag[5]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Grids, RandomComparison, ::testing::Values(false, true),
                         [](const auto& info) {
                             return std::string(info.param ? "LiveFormulas" : "Values");
                         });

} // namespace
