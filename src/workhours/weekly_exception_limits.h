#pragma once

#include <vector>

// How long and how often the 7-day exception may run. A day's exception covers the 7 days that
// end with it; days whose weeks overlap or touch form one period. A period may last at most 14
// days, and the days between two periods must number at least twice the earlier period's
// length. Days are counted from any fixed first day (0, 1, 2, ...).
namespace workhours {

constexpr int kExceptionWeekDays = 7;
constexpr int kLongestExceptionPeriod = 14;

struct ExceptionPeriod {
    int first = 0; // the first day of the first covered week
    int last = 0;  // the last exception day
    int length() const { return last - first + 1; }
    // The first day a later period may cover.
    int nextAllowedStart() const { return last + 1 + 2 * length(); }
    // The first day whose exception starts a period that keeps this one's interval.
    int nextAllowedDay() const { return nextAllowedStart() + kExceptionWeekDays - 1; }
};

// The periods the exception days form, in date order.
std::vector<ExceptionPeriod> ExceptionPeriodsOf(std::vector<int> days);

enum class WeeklyExceptionLimit {
    Kept,
    TooLong,        // the period would last more than 14 days
    TooSoonAfter,   // the period would start before the earlier one's interval is over
    TooCloseBefore, // the period would leave the next one too short an interval after it
};

struct WeeklyExceptionVerdict {
    WeeklyExceptionLimit limit = WeeklyExceptionLimit::Kept;
    ExceptionPeriod period; // the period the new day would belong to
    // The earlier or later period the interval is kept from. Too soon after: the stored period
    // that starts before the new day's week, so that its next allowed day follows the new day.
    ExceptionPeriod other;
};

// Whether an exception may be added on the day beside the stored exception days. Only the period
// that would hold the new day is judged, against itself and its neighbours: what the stored days
// make of other periods stands as it is.
WeeklyExceptionVerdict JudgeNewWeeklyException(const std::vector<int>& stored, int day);

} // namespace workhours
