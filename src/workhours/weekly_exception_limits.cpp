#include "workhours/weekly_exception_limits.h"

#include <algorithm>

namespace workhours {

std::vector<ExceptionPeriod> ExceptionPeriodsOf(std::vector<int> days) {
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    std::vector<ExceptionPeriod> periods;
    for (int day : days) {
        const int first = day - kExceptionWeekDays + 1;
        // A week that starts on or before the day after the period's end overlaps or touches it.
        if (!periods.empty() && first <= periods.back().last + 1)
            periods.back().last = day;
        else
            periods.push_back({first, day});
    }
    return periods;
}

namespace {

// The last stored period that starts before the given day. When the new day joins a stored
// period that already starts too soon, that period, not the one before it, decides when the
// next exception may come.
ExceptionPeriod lastStoredPeriodBefore(const std::vector<int>& stored, int day) {
    ExceptionPeriod found;
    for (const ExceptionPeriod& p : ExceptionPeriodsOf(stored))
        if (p.first < day)
            found = p;
    return found;
}

} // namespace

WeeklyExceptionVerdict JudgeNewWeeklyException(const std::vector<int>& stored, int day) {
    std::vector<int> days = stored;
    days.push_back(day);
    const std::vector<ExceptionPeriod> periods = ExceptionPeriodsOf(days);
    const auto held = std::find_if(periods.begin(), periods.end(), [day](const ExceptionPeriod& p) {
        return day >= p.first && day <= p.last;
    });
    WeeklyExceptionVerdict verdict;
    if (held == periods.end())
        return verdict;
    verdict.period = *held;
    if (held->length() > kLongestExceptionPeriod) {
        verdict.limit = WeeklyExceptionLimit::TooLong;
        return verdict;
    }
    if (held != periods.begin()) {
        const ExceptionPeriod& before = *(held - 1);
        if (held->first < before.nextAllowedStart()) {
            verdict.limit = WeeklyExceptionLimit::TooSoonAfter;
            verdict.other = lastStoredPeriodBefore(stored, day - kExceptionWeekDays + 1);
            return verdict;
        }
    }
    if (held + 1 != periods.end()) {
        const ExceptionPeriod& after = *(held + 1);
        if (after.first < held->nextAllowedStart()) {
            verdict.limit = WeeklyExceptionLimit::TooCloseBefore;
            verdict.other = after;
            return verdict;
        }
    }
    return verdict;
}

} // namespace workhours
