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
};

using Opt = std::optional<double>;

struct Expected {
    Opt least24, rest7, longest, nonConf, opa90;
    bool flag[5] = {}; // 73-77
};

HourMarks MarksOf(const Day& d) {
    HourMarks m(48, '.');
    for (int k = 0; k < 48; ++k)
        m[std::size_t(k)] = d.work[std::size_t(k)] ? 'X' : '.';
    return m;
}

std::vector<Day> Generate(int firstYear, std::mt19937& rng) {
    std::vector<Day> days;
    std::uniform_int_distribution<int> pct(0, 99);
    std::uniform_int_distribution<int> slot(0, 47);
    std::uniform_int_distribution<int> length(1, 20);
    std::uniform_int_distribution<int> blocks(1, 4);
    for (int row : BookDayRows(firstYear)) {
        Day d;
        d.row = row;
        d.firstOfMonth = MonthStartRow(row) == row;
        const int kind = pct(rng);
        if (kind < 4) {
            d.fullRest = true;
        } else if (kind < 7) {
            std::fill(d.work.begin(), d.work.end(), true);
        } else {
            for (int b = blocks(rng); b > 0; --b)
                for (int k = slot(rng), n = length(rng); n > 0 && k < 48; ++k, --n)
                    d.work[std::size_t(k)] = true;
        }
        d.recorded = pct(rng) >= 6;
        d.exc24 = pct(rng) < 4;
        d.exc7 = pct(rng) < 4;
        const int worked = int(std::count(d.work.begin(), d.work.end(), true));
        d.workHrs = worked / 2.0;
        d.restHrs = d.fullRest ? 24 : (48 - worked) / 2.0;
        days.push_back(d);
    }
    return days;
}

struct WindowRuns {
    long p1 = 0, p2 = 0;
};

// The two longest rest runs (tenths of an hour) of the 24 hours ending with half-hour k.
WindowRuns RunsEndingAt(const Day& prev, const Day& day, int k) {
    std::vector<bool> window(prev.work.begin() + k + 1, prev.work.end());
    window.insert(window.end(), day.work.begin(), day.work.begin() + k + 1);
    std::vector<long> runs;
    long run = 0;
    for (bool worked : window) {
        if (!worked) {
            ++run;
        } else if (run) {
            runs.push_back(run * 5);
            run = 0;
        }
    }
    if (run)
        runs.push_back(run * 5);
    std::sort(runs.rbegin(), runs.rend());
    return {runs.size() > 0 ? runs[0] : 0, runs.size() > 1 ? runs[1] : 0};
}

// Rest periods of the windows ending at the day's worked half-hours. After a recorded day
// every window must have a longest period of 6 hours and two longest of 10; the day keeps the
// first window with a longest under 6, else the first under 10 in two. Otherwise it keeps the
// window that last raised the best longest period (below 6 hours first, then 6 or more).
std::pair<double, double> Periods(const Day& prev, const Day& day) {
    if (day.fullRest)
        return {24, 0};
    if (prev.recorded) {
        std::optional<WindowRuns> shortest, underTen;
        for (int k = 0; k < 48; ++k) {
            if (!day.work[std::size_t(k)])
                continue;
            WindowRuns w = RunsEndingAt(prev, day, k);
            if (w.p1 > 230)
                w.p2 = 0;
            if (w.p1 < 60 && !shortest)
                shortest = w;
            if (w.p1 >= 60 && w.p1 + w.p2 < 100 && !underTen)
                underTen = w;
        }
        if (shortest || underTen) {
            const WindowRuns& w = shortest ? *shortest : *underTen;
            return {w.p1 / 10.0, w.p2 / 10.0};
        }
    }
    long bestShort = 0, bestLong = 0, chosen1 = 0, chosen2 = 0;
    for (int k = 0; k < 48; ++k) {
        if (!day.work[std::size_t(k)])
            continue;
        auto [p1, p2] = RunsEndingAt(prev, day, k);
        if (day.firstOfMonth && !prev.recorded) {
            p1 = 60;
            p2 = std::max(p2, 40L);
        }
        if (p1 > 230)
            p2 = 0;
        if (p1 < 60 && p1 > bestShort) {
            bestShort = p1;
            chosen1 = p1, chosen2 = p2;
        } else if (p1 >= 60 && p1 > bestLong) {
            bestLong = p1;
            chosen1 = p1, chosen2 = p2;
        }
    }
    return {(bestShort > 0 ? bestShort : chosen1) / 10.0, chosen2 / 10.0};
}

std::vector<Expected> Compute(const std::vector<Day>& days) {
    std::vector<Expected> out(days.size());
    for (std::size_t i = 0; i < days.size(); ++i) {
        const Day& d = days[i];
        Expected& e = out[i];
        if (!d.recorded)
            continue;
        if (i > 0) {
            const Day& p = days[i - 1];
            int least = 48;
            for (int j = 0; j < 48; ++j) {
                int rest = 0;
                for (int k = j; k < 48; ++k)
                    rest += !p.work[std::size_t(k)];
                for (int k = 0; k < j; ++k)
                    rest += !d.work[std::size_t(k)];
                least = std::min(least, rest);
            }
            e.least24 = least / 2.0;
            const auto [longest, second] = Periods(p, d);
            e.longest = longest;
            e.nonConf = !d.exc24 && (longest < 6 || longest + second < 10);
        }
        // A week is summed only when all its seven days are recorded; the book's first six
        // days and weeks with a day without a record hold the unjudged value.
        double sum = 0;
        bool wholeWeek = i >= 6;
        for (std::size_t j = i >= 6 ? i - 6 : 0; j <= i; ++j) {
            sum += days[j].recorded ? days[j].restHrs : 0;
            wholeWeek = wholeWeek && days[j].recorded;
        }
        if (!wholeWeek)
            sum = kUnjudged7DayRest;
        e.rest7 = sum < 1 && d.firstOfMonth ? d.restHrs : sum;
        if (i >= 3 && days[i - 3].recorded && days[i - 2].recorded && days[i - 1].recorded) {
            double least = 72;
            for (int c = 0; c < 48; ++c) {
                double rest = days[i - 2].restHrs + days[i - 1].restHrs;
                for (int k = c + 1; k < 48; ++k)
                    rest += days[i - 3].work[std::size_t(k)] ? 0 : 0.5;
                for (int k = 0; k <= c; ++k)
                    rest += d.work[std::size_t(k)] ? 0 : 0.5;
                least = std::min(least, rest);
            }
            e.opa90 = least;
        }
        e.flag[0] = e.longest && *e.longest < 6;
        e.flag[1] = d.restHrs < 10;
        e.flag[2] = d.workHrs > 14;
        e.flag[3] = e.least24 && *e.least24 < 10 && !d.exc24;
        e.flag[4] = i >= 6 && *e.rest7 < 77 && out[i - 6].rest7 && !d.exc7;
    }
    return out;
}

void Fill(DayBook& book, const std::vector<Day>& days) {
    const bool live = book.liveFormulas;
    for (const Day& d : days) {
        if (d.fullRest)
            book.setFullRestDay(d.row);
        else
            book.setDay(d.row, MarksOf(d));
        if (!d.recorded) {
            // Hour marks stay, the day's record does not.
            book.grid.SetTextSRC(kSheet, d.row, col::DutyNo, QString());
            if (!live) {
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
            for (int f = 0; f < 5; ++f)
                ASSERT_EQ(book.has(row, col::FlagRest6 + f), e.flag[f]) << "flag " << 73 + f;
            ++compared;
        }
        EXPECT_GT(compared, 1000);

        // The viewer, reading the stored periods, agrees on the 7-day value and on flags 73
        // and 77; the N/C mark it shows is the stored one.
        ViewerContext viewer = ViewerOn(book, 1);
        ViewCheckAllDays(viewer);
        for (std::size_t i = 0; i < days.size(); ++i) {
            const int row = days[i].row;
            const Expected& e = expected[i];
            SCOPED_TRACE(::testing::Message() << "viewer, year " << firstYear << " row " << row);
            ASSERT_EQ(Stored(book, row, col::Rest7Days), e.rest7);
            ASSERT_EQ(book.has(row, col::PeriodsNonConform), e.nonConf.value_or(0) > 0);
            ASSERT_EQ(book.has(row, col::FlagRest6), e.flag[0]);
            ASSERT_EQ(book.has(row, col::FlagRest77), e.flag[4]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Grids, RandomComparison, ::testing::Values(false, true),
                         [](const auto& info) {
                             return std::string(info.param ? "LiveFormulas" : "Values");
                         });

} // namespace
