#pragma once

#include "workhours/half_hours.h"

#include <vector>

// How the rest around a day is divided into periods: the 24-hour windows that end at each of
// the day's worked half-hours are split into runs of rest, and every such window must keep to
// the rule. The previous day is read as the windows see it (a day without a record is full
// rest). A day that keeps to the rule keeps the window whose longest period last raised the
// best value found.
namespace workhours {

struct RestPeriodsResult {
    int count = 0;      // periods in the chosen window (up to 3)
    double total = 0;   // rest in the chosen window
    double longest = 0; // the day's longest period
    double second = 0;
    double third = 0;
    bool nonConforming = false;
};

// With a 24-hour exception a window may instead hold its rest in at most three periods, one of
// at least 6 hours and the others of at least 1 hour, 10 hours in all, with no more than 14
// hours between consecutive periods.
RestPeriodsResult ComputeRestPeriods(const DayBits& prev, const DayBits& day, bool fullRestDay,
                                     bool exception24h);

} // namespace workhours
