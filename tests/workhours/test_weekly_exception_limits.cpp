#include "workhours/weekly_exception_limits.h"

#include <QDate>

#include <algorithm>

#include <gtest/gtest.h>

using namespace workhours;

namespace {

// Days counted from 1 January 2018, as the input table counts them from its first year.
int Day(int year, int month, int day) {
    return int(QDate(2018, 1, 1).daysTo(QDate(year, month, day)));
}

QString DateOf(int day) {
    return QDate(2018, 1, 1).addDays(day).toString(QStringLiteral("dd/MM/yyyy"));
}

struct TooSoonCase {
    const char* what;
    std::vector<int> stored;
    int asked;
    int otherFirst, otherLast; // the period named in the refusal
    int nextAllowed;           // the day it allows the next exception from
};

// A refusal for too short an interval names the period that decides it and a day after the
// one asked; a day joining a stored period that already starts too soon is refused until that
// period's own interval is over.
TEST(WeeklyExceptionLimits, TooSoonNamesTheDecidingPeriodAndALaterDay) {
    const TooSoonCase cases[] = {
        {"a week inside the interval of one week",
         {Day(2018, 6, 10)},
         Day(2018, 6, 20),
         Day(2018, 6, 4),
         Day(2018, 6, 10),
         Day(2018, 7, 1)},
        {"a week touching a stored period too soon after the first",
         {Day(2018, 6, 10), Day(2018, 6, 30)},
         Day(2018, 6, 23),
         Day(2018, 6, 4),
         Day(2018, 6, 10),
         Day(2018, 7, 1)},
        {"a day after a stored period that already breaks the interval",
         {Day(2018, 6, 10), Day(2018, 6, 30)},
         Day(2018, 7, 3),
         Day(2018, 6, 24),
         Day(2018, 6, 30),
         Day(2018, 7, 21)},
        {"a day inside such a period",
         {Day(2018, 6, 10), Day(2018, 6, 30), Day(2018, 7, 5)},
         Day(2018, 7, 2),
         Day(2018, 6, 24),
         Day(2018, 7, 5),
         Day(2018, 8, 5)},
    };
    for (const TooSoonCase& c : cases) {
        SCOPED_TRACE(c.what);
        const WeeklyExceptionVerdict v = JudgeNewWeeklyException(c.stored, c.asked);
        ASSERT_EQ(v.limit, WeeklyExceptionLimit::TooSoonAfter);
        EXPECT_EQ(DateOf(v.other.first), DateOf(c.otherFirst));
        EXPECT_EQ(DateOf(v.other.last), DateOf(c.otherLast));
        EXPECT_EQ(DateOf(v.other.nextAllowedDay()), DateOf(c.nextAllowed));
    }
}

// Over every day of a year beside stored days that already break their limits, a refusal for
// the interval always names a stored period and a day after the one asked.
TEST(WeeklyExceptionLimits, RefusalDateAlwaysFollowsTheDayAsked) {
    const std::vector<std::vector<int>> storedSets = {
        {Day(2018, 6, 10), Day(2018, 6, 30)},
        {Day(2018, 3, 7), Day(2018, 3, 14), Day(2018, 3, 21), Day(2018, 4, 2)},
        {Day(2018, 1, 7), Day(2018, 1, 20), Day(2018, 2, 1), Day(2018, 2, 12), Day(2018, 9, 9)},
    };
    for (const std::vector<int>& stored : storedSets) {
        const std::vector<ExceptionPeriod> periods = ExceptionPeriodsOf(stored);
        for (int asked = 0; asked < 366; ++asked) {
            const WeeklyExceptionVerdict v = JudgeNewWeeklyException(stored, asked);
            if (v.limit != WeeklyExceptionLimit::TooSoonAfter)
                continue;
            SCOPED_TRACE(DateOf(asked).toStdString());
            EXPECT_GT(v.other.nextAllowedDay(), asked);
            const bool storedPeriod =
                std::any_of(periods.begin(), periods.end(), [&](const ExceptionPeriod& p) {
                    return p.first == v.other.first && p.last == v.other.last;
                });
            EXPECT_TRUE(storedPeriod);
        }
    }
}

} // namespace
