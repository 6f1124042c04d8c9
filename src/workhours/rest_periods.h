#pragma once

#include "workhours/half_hours.h"

#include <vector>

// How the rest around a day is divided into periods: the 24-hour windows that end at each of
// the day's worked half-hours are split into runs of rest. After a recorded day every such
// window must keep to the rule; otherwise the day keeps the window whose longest period last
// raised the best value found (below 6 hours first).
namespace workhours {

struct RestPeriodsResult {
    int count = 0;      // periods in the chosen window (up to 3)
    double total = 0;   // rest in the chosen window
    double longest = 0; // the day's longest period
    double second = 0;
    double third = 0;
    bool nonConforming = false;
};

// What is known of the day before the one judged.
enum class PreviousDay {
    Recorded,                   // every window ending at a worked half-hour is judged
    Unrecorded,                 // its cells are read as they stand
    UnrecordedBeforeMonthStart, // every window is taken to have periods of 6 and at least 4 hours
};

RestPeriodsResult ComputeRestPeriods(const DayBits& prev, const DayBits& day, PreviousDay previous,
                                     bool fullRestDay, bool exception24h);

// Whether periods break the rule: the longest under 6 hours, or the two longest under 10.
bool PeriodsNonConforming(double longest, double second, bool exception24h);

} // namespace workhours
