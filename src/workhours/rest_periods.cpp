#include "workhours/rest_periods.h"

#include "workhours/book_layout.h"

#include <algorithm>
#include <array>
#include <optional>

namespace workhours {

namespace {
// Under a 24-hour exception, the shortest period that counts towards the 10 hours, in tenths.
constexpr long kLeastExceptionPeriod = 10;

// The periods of one window, in tenths of an hour.
struct WindowPeriods {
    long count = 0, total = 0, first = 0, second = 0, third = 0;
    bool breaksRule() const { return first < 60 || first + second < 100; }
    // The division a 24-hour exception allows: the required 10 hours in the longest period of
    // at least 6 hours and the next two of at least 1 hour. Shorter and further periods are
    // rest on top of it and never break it; with 10 hours of rest in the 24, no interval
    // between periods can exceed 14 hours.
    bool breaksExceptionRule() const {
        const auto counted = [](long p) { return p >= kLeastExceptionPeriod ? p : 0; };
        return first < 60 || first + counted(second) + counted(third) < 100;
    }
};

// The runs of rest over the previous day and the day in time order, by half-hour (0-95, the
// day from 48), so that a window's periods are cut from the two days' runs.
struct TwoDayRuns {
    std::array<std::pair<int, int>, kHalfHours> runs{}; // [begin, end)
    int count = 0;
};

TwoDayRuns RunsOf(const DayBits& prev, const DayBits& day) {
    TwoDayRuns t;
    const std::uint64_t rest[2] = {RestCells(prev), RestCells(day)};
    bool inRun = false;
    for (int p = 0; p < 2 * kHalfHours; ++p) {
        if ((rest[p / kHalfHours] >> (p % kHalfHours)) & 1) {
            if (!inRun)
                t.runs[std::size_t(t.count)].first = p;
            t.runs[std::size_t(t.count)].second = p + 1;
            inRun = true;
        } else if (inRun) {
            ++t.count;
            inRun = false;
        }
    }
    if (inRun)
        ++t.count;
    return t;
}

// The periods of the 24 hours ending with the day's half-hour k (0-47), in tenths: the three
// longest and the total.
WindowPeriods PeriodsEndingAt(const TwoDayRuns& t, int k) {
    const int from = k + 1, to = k + 1 + kHalfHours;
    WindowPeriods w;
    for (int i = 0; i < t.count; ++i) {
        const auto [begin, end] = t.runs[std::size_t(i)];
        const long n = 5L * (std::min(end, to) - std::max(begin, from));
        if (n <= 0)
            continue;
        w.total += n;
        if (n > w.first) {
            w.third = w.second;
            w.second = w.first;
            w.first = n;
        } else if (n > w.second) {
            w.third = w.second;
            w.second = n;
        } else if (n > w.third) {
            w.third = n;
        }
    }
    return w;
}

RestPeriodsResult ResultOf(const WindowPeriods& w, double longestTenths) {
    RestPeriodsResult result;
    result.count = int(w.count);
    result.total = w.total / 10.0;
    result.longest = longestTenths / 10.0;
    result.second = w.second / 10.0;
    result.third = w.third / 10.0;
    return result;
}
} // namespace

RestPeriodsResult ComputeRestPeriods(const DayBits& prev, const DayBits& day, bool fullRestDay,
                                     bool exception24h) {
    RestPeriodsResult result;
    if (fullRestDay)
        return {1, 24, 24, 0, 0, false};
    const TwoDayRuns runs = RunsOf(prev, day);
    long bestShort = 0; // largest longest period under 6 hours, tenths
    long bestLong = 0;  // largest longest period of 6 hours or more
    WindowPeriods chosen;
    // Each window is judged: the first whose longest period is under 6 hours (no rest at all
    // included), else the first under 10 in its two longest. With a 24-hour exception, the
    // first that also breaks the exception's division, if any.
    std::optional<WindowPeriods> firstShort, firstBreach, firstExceptionBreach;
    for (std::uint64_t worked = WorkCells(day); worked; worked &= worked - 1) {
        WindowPeriods w = PeriodsEndingAt(runs, std::countr_zero(worked));
        if (w.first > 230) {
            w.second = 0;
            w.third = 0;
        }
        w.count = (w.first > 0) + (w.second > 0) + (w.third > 0);
        if (w.breaksRule()) {
            if (w.first < 60 && !firstShort)
                firstShort = w;
            else if (w.first >= 60 && !firstBreach)
                firstBreach = w;
            if (w.breaksExceptionRule() && !firstExceptionBreach)
                firstExceptionBreach = w;
        }
        if (w.first < 60) {
            if (w.first > bestShort) {
                bestShort = w.first;
                chosen = w;
            }
        } else if (w.first > bestLong) {
            bestLong = w.first;
            chosen = w;
        }
    }
    // The periods stored are those of the window that shows the verdict: the one breaking the
    // rule in force, else the first the exception was needed for.
    const WindowPeriods* shown = nullptr;
    if (firstShort) {
        shown = &*firstShort;
        result.nonConforming = true;
    } else if (exception24h && firstExceptionBreach) {
        shown = &*firstExceptionBreach;
        result.nonConforming = true;
    } else if (firstBreach) {
        shown = &*firstBreach;
        result.nonConforming = !exception24h;
    }
    if (shown) {
        const bool nonConforming = result.nonConforming;
        result = ResultOf(*shown, double(shown->first));
        result.nonConforming = nonConforming;
        return result;
    }
    result = ResultOf(chosen, double(bestShort > 0 ? bestShort : chosen.first));
    // A day with rest but no worked half-hour has no window to show it.
    result.nonConforming =
        !exception24h && (result.longest < 6 || result.longest + result.second < 10);
    return result;
}

PeriodMarks MarkedPeriods(double longest, double second, double third, bool periodsBreak,
                          bool exception24h) {
    PeriodMarks marks;
    if (!periodsBreak)
        return marks;
    marks.longest = longest < 6;
    marks.second = second < 4 && !(longest >= 6 && longest + second >= 10);
    marks.third = longest + second < 10;
    if (exception24h) {
        // The exception only lifts marks: where its division is met, the other two keep theirs.
        const auto counted = [](double p) { return p >= kLeastExceptionPeriod / 10.0 ? p : 0; };
        const bool shortOfTen = longest + counted(second) + counted(third) < 10;
        marks.second = marks.second && shortOfTen;
        marks.third = marks.third && shortOfTen;
    }
    return marks;
}

} // namespace workhours
