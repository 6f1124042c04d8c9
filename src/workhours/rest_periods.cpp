#include "workhours/rest_periods.h"

#include "workhours/book_layout.h"
#include "workhours/rest_windows.h"

namespace workhours {

bool PeriodsNonConforming(double longest, double second, bool exception24h) {
    return !exception24h && (longest < 6 || longest + second < 10);
}

RestPeriodsResult ComputeRestPeriods(const DaySlots& prev, const DaySlots& day,
                                     bool previousUnrecorded, bool fullRestDay, bool exception24h) {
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
    long bestShort = 0;               // largest longest period under 6 hours, tenths
    long bestLong = 0;                // largest longest period of 6 hours or more
    long chosen[5] = {0, 0, 0, 0, 0}; // count, total, first, second, third (tenths)
    for (int k = first; k <= last; ++k) {
        if (!HoldsTextSlot(SlotAt(day, k)))
            continue;
        const std::vector<long> runs = RestRunTenths(WindowBits(prev, day, k));
        long p1 = runs.size() > 0 ? runs[0] : 0;
        long p2 = runs.size() > 1 ? runs[1] : 0;
        long p3 = runs.size() > 2 ? runs[2] : 0;
        long total = 0;
        for (const long r : runs)
            total += r;
        if (previousUnrecorded) {
            p1 = 60;
            if (p2 < 40)
                p2 = 40;
        }
        if (p1 > 230) {
            p2 = 0;
            p3 = 0;
        }
        const long count = (p1 > 0) + (p2 > 0) + (p3 > 0);
        if (p1 < 60) {
            if (p1 > bestShort) {
                bestShort = p1;
                chosen[0] = count, chosen[1] = total, chosen[2] = p1, chosen[3] = p2,
                chosen[4] = p3;
            }
        } else if (p1 > bestLong) {
            bestLong = p1;
            chosen[0] = count, chosen[1] = total, chosen[2] = p1, chosen[3] = p2, chosen[4] = p3;
        }
    }
    result.count = int(chosen[0]);
    result.total = chosen[1] / 10.0;
    result.second = chosen[3] / 10.0;
    result.third = chosen[4] / 10.0;
    result.longest = (bestShort > 0 ? bestShort : chosen[2]) / 10.0;
    result.nonConforming = PeriodsNonConforming(result.longest, result.second, exception24h);
    return result;
}

} // namespace workhours
