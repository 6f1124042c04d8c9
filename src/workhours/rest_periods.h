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

// With a 24-hour exception a window may instead divide its required 10 hours into at most three
// periods: the longest of at least 6 hours and the next two of at least 1 hour must make 10
// hours. Shorter and further periods are rest on top of that and never break it. A window
// breaks the exception only when it breaks the ordinary division too, so the exception never
// makes a day worse.
RestPeriodsResult ComputeRestPeriods(const DayBits& prev, const DayBits& day, bool fullRestDay,
                                     bool exception24h);

// Which of a day's stored periods (columns 97-99) the tables mark "N/C". Only a day whose
// periods break the rule in force (its column 100) is marked at all. Without an exception the
// marks follow the ordinary division: the longest under 6 hours, the second under 4 hours
// unless the two longest make 10, the third while the two longest make under 10. Under a
// 24-hour exception the second and third keep their mark only while the longest and the next
// two of at least 1 hour make under 10: an exception never adds a mark.
struct PeriodMarks {
    bool longest = false, second = false, third = false;
};
PeriodMarks MarkedPeriods(double longest, double second, double third, bool periodsBreak,
                          bool exception24h);

} // namespace workhours
