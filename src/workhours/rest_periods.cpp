#include "workhours/rest_periods.h"

#include "workhours/book_layout.h"
#include "workhours/rest_windows.h"

#include <optional>

namespace workhours {

namespace {
// The periods of one window, in tenths of an hour.
struct WindowPeriods {
    long count = 0, total = 0, first = 0, second = 0, third = 0;
    bool breaksRule() const { return first < 60 || first + second < 100; }
};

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

bool PeriodsNonConforming(double longest, double second, bool exception24h) {
    return !exception24h && (longest < 6 || longest + second < 10);
}

RestPeriodsResult ComputeRestPeriods(const DaySlots& prev, const DaySlots& day,
                                     PreviousDay previous, bool fullRestDay, bool exception24h) {
    RestPeriodsResult result;
    if (fullRestDay) {
        result = {1, 24, 24, 0, 0, false};
        result.nonConforming = PeriodsNonConforming(24, 0, exception24h);
        return result;
    }
    int first = 0, last = -1;
    for (int c = col::FirstHalfHour; c <= col::LastHalfHour; ++c)
        if (HoldsTextSlot(SlotAt(day, c))) {
            if (first == 0)
                first = c;
            last = c;
        }
    long bestShort = 0; // largest longest period under 6 hours, tenths
    long bestLong = 0;  // largest longest period of 6 hours or more
    WindowPeriods chosen;
    // After a recorded day each window is judged: the first whose longest period is under
    // 6 hours (no rest at all included), else the first whose two longest make under 10.
    std::optional<WindowPeriods> firstShort, firstBreach;
    for (int k = first; k <= last; ++k) {
        if (!HoldsTextSlot(SlotAt(day, k)))
            continue;
        const std::vector<long> runs = RestRunTenths(WindowBits(prev, day, k));
        WindowPeriods w;
        w.first = runs.size() > 0 ? runs[0] : 0;
        w.second = runs.size() > 1 ? runs[1] : 0;
        w.third = runs.size() > 2 ? runs[2] : 0;
        for (const long r : runs)
            w.total += r;
        if (previous == PreviousDay::UnrecordedBeforeMonthStart) {
            w.first = 60;
            if (w.second < 40)
                w.second = 40;
        }
        if (w.first > 230) {
            w.second = 0;
            w.third = 0;
        }
        w.count = (w.first > 0) + (w.second > 0) + (w.third > 0);
        if (previous == PreviousDay::Recorded && w.breaksRule()) {
            if (w.first < 60 && !firstShort)
                firstShort = w;
            else if (w.first >= 60 && !firstBreach)
                firstBreach = w;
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
    if (firstShort || firstBreach) {
        const WindowPeriods& breach = firstShort ? *firstShort : *firstBreach;
        result = ResultOf(breach, double(breach.first));
        result.nonConforming = !exception24h;
        return result;
    }
    result = ResultOf(chosen, double(bestShort > 0 ? bestShort : chosen.first));
    result.nonConforming = PeriodsNonConforming(result.longest, result.second, exception24h);
    return result;
}

} // namespace workhours
