// Verdicts of the input table's day check on days whose results follow from the rest-hour
// rules themselves: rest under 10 hours, work over 14, the least rest in any 24 hours and
// the division of the rest into periods.
#include "day_book.h"

#include "workhours/book_layout.h"
#include "workhours/viewer_checks.h"

#include <gtest/gtest.h>

#include <optional>

using namespace workhours;
using namespace workhours::testing;

namespace {

struct VerdictCase {
    const char* name;
    HourMarks previousDays;
    HourMarks day;
    bool rest10, work14, any24h, rest6, nonConforming;
    double least24h;
    std::optional<double> longest, second, third;
    std::optional<int> periods;
};

void PrintTo(const VerdictCase& c, std::ostream* os) {
    *os << c.name;
}

class DayVerdicts : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(DayVerdicts, FlagsAndResultsFollowTheRules) {
    const VerdictCase& c = GetParam();
    DayBook book;
    const int day = book.row(2019, 3, 15);
    book.setDays(book.row(2019, 3, 1), day - 1, c.previousDays);
    book.setDay(day, c.day);
    book.checkMonths(2019, 3, 2019, 3);

    EXPECT_EQ(book.has(day, col::FlagRest10), c.rest10);
    EXPECT_EQ(book.has(day, col::FlagWork14), c.work14);
    EXPECT_EQ(book.has(day, col::FlagAny24h), c.any24h);
    EXPECT_EQ(book.has(day, col::FlagRest6), c.rest6);
    EXPECT_EQ(book.has(day, col::PeriodsNonConform), c.nonConforming);
    EXPECT_DOUBLE_EQ(book.num(day, col::LeastRest24h), c.least24h);
    if (c.longest) {
        EXPECT_DOUBLE_EQ(book.num(day, col::PeriodLongest), *c.longest);
    }
    if (c.second) {
        EXPECT_DOUBLE_EQ(book.num(day, col::PeriodSecond), *c.second);
    }
    if (c.third) {
        EXPECT_DOUBLE_EQ(book.num(day, col::PeriodThird), *c.third);
    }
    if (c.periods) {
        EXPECT_EQ(int(book.num(day, col::PeriodCount)), *c.periods);
    }

    // The viewer's copy reads the same cells the same way.
    ViewerContext viewer = ViewerOn(book, 0);
    ViewCheckAllDays(viewer);
    EXPECT_EQ(book.has(day, col::FlagRest10), c.rest10) << "viewer";
    EXPECT_EQ(book.has(day, col::FlagWork14), c.work14) << "viewer";
    EXPECT_EQ(book.has(day, col::FlagAny24h), c.any24h) << "viewer";
    EXPECT_EQ(book.has(day, col::FlagRest6), c.rest6) << "viewer";
    EXPECT_DOUBLE_EQ(book.num(day, col::LeastRest24h), c.least24h) << "viewer";
}

const HourMarks kTenHours = RestDuring({{0, 4}, {18, 24}});

INSTANTIATE_TEST_SUITE_P(
    RestHourRules, DayVerdicts,
    ::testing::Values(
        VerdictCase{"TenHoursPasses", kTenHours, kTenHours, false, false, false, false, false, 10,
                    10, 0, 0, 1},
        VerdictCase{"NineAndAHalfHoursFails", RestDuring({{0, 4}, {18.5, 24}}),
                    RestDuring({{0, 4}, {18.5, 24}}), true, true, true, false, true, 9.5, 9.5, 0, 0,
                    1},
        VerdictCase{"TwoTenHourDaysWithNineAndAHalfFrom0530To0530",
                    RestDuring({{0, 5.5}, {19.5, 24}}), RestDuring({{0, 5}, {19, 24}}), false,
                    false, true, false, true, 9.5, 9.5, 0, 0, 1},
        VerdictCase{"SixPlusFour", RestDuring({{0, 6}, {12, 16}}), RestDuring({{0, 6}, {12, 16}}),
                    false, false, false, false, false, 10, 6, 4, 0, 2},
        VerdictCase{"SevenPlusThree", RestDuring({{0, 7}, {12, 15}}),
                    RestDuring({{0, 7}, {12, 15}}), false, false, false, false, false, 10, 7, 3, 0,
                    2},
        VerdictCase{"EightPlusTwo", RestDuring({{0, 8}, {12, 14}}), RestDuring({{0, 8}, {12, 14}}),
                    false, false, false, false, false, 10, 8, 2, 0, 2},
        VerdictCase{"NinePlusOne", RestDuring({{0, 9}, {12, 13}}), RestDuring({{0, 9}, {12, 13}}),
                    false, false, false, false, false, 10, 9, 1, 0, 2},
        VerdictCase{"FivePlusFiveFails", RestDuring({{0, 5}, {12, 17}}),
                    RestDuring({{0, 5}, {12, 17}}), false, false, false, true, true, 10, 5, 5, 0,
                    2},
        VerdictCase{"SixPlusTwoPlusTwoFails", RestDuring({{0, 6}, {10, 12}, {16, 18}}),
                    RestDuring({{0, 6}, {10, 12}, {16, 18}}), false, false, false, false, true, 10,
                    6, 2, 2, 3},
        VerdictCase{"WorkedRoundTheClock", kTenHours, HourMarks(48, 'X'), true, true, true, true,
                    true, 0.5, 5.5, 0, 0, 1},
        // A book written elsewhere may mark work otherwise than with "X": a cell that holds
        // anything is work, as the day's work and rest hours count it. Each case is one above
        // with other marks, and comes to the same verdicts.
        VerdictCase{"NineAndAHalfHoursMarkedWithLowerCaseX",
                    MarkedWith(RestDuring({{0, 4}, {18.5, 24}}), "x"),
                    MarkedWith(RestDuring({{0, 4}, {18.5, 24}}), "x"), true, true, true, false,
                    true, 9.5, 9.5, 0, 0, 1},
        VerdictCase{"NineAndAHalfFrom0530MarkedWithALetter",
                    MarkedWith(RestDuring({{0, 5.5}, {19.5, 24}}), "W"),
                    MarkedWith(RestDuring({{0, 5}, {19, 24}}), "W"), false, false, true, false,
                    true, 9.5, 9.5, 0, 0, 1},
        VerdictCase{"FivePlusFiveMarkedWithSpaces", MarkedWith(RestDuring({{0, 5}, {12, 17}}), "_"),
                    MarkedWith(RestDuring({{0, 5}, {12, 17}}), "_"), false, false, false, true,
                    true, 10, 5, 5, 0, 2},
        VerdictCase{"FivePlusFiveMarkedWithNumbers",
                    MarkedWith(RestDuring({{0, 5}, {12, 17}}), "#"),
                    MarkedWith(RestDuring({{0, 5}, {12, 17}}), "#"), false, false, false, true,
                    true, 10, 5, 5, 0, 2},
        VerdictCase{"SixPlusTwoPlusTwoWithMixedMarks",
                    MarkedWith(RestDuring({{0, 6}, {10, 12}, {16, 18}}), "Xx#W_1"),
                    MarkedWith(RestDuring({{0, 6}, {10, 12}, {16, 18}}), "#_Wx1X"), false, false,
                    false, false, true, 10, 6, 2, 2, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// The division of the rest is judged in every 24-hour window that ends at a worked half-hour
// of the day. The periods stored are those of the first window that breaks the rule (a longest
// period under 6 hours first), so that the strip's N/C can be explained from them.
struct WindowCase {
    const char* name;
    bool previousFullRest; // else the day before holds previousDay
    HourMarks previousDay;
    HourMarks day;
    bool rest6, nonConforming;
    int count;
    double total, longest, second, third;
};

void PrintTo(const WindowCase& c, std::ostream* os) {
    *os << c.name;
}

class EveryWindowVerdicts : public ::testing::TestWithParam<WindowCase> {};

TEST_P(EveryWindowVerdicts, AnyWindowThatBreaksTheRuleMarksTheDay) {
    const WindowCase& c = GetParam();
    DayBook book;
    const int day = book.row(2019, 10, 31);
    book.setDays(book.row(2019, 10, 1), day - 2, kTenHours);
    if (c.previousFullRest)
        book.setFullRestDay(day - 1);
    else
        book.setDay(day - 1, c.previousDay);
    book.setDay(day, c.day);
    book.checkMonths(2019, 10, 2019, 10);

    EXPECT_EQ(book.has(day, col::PeriodsNonConform), c.nonConforming);
    EXPECT_EQ(book.has(day, col::FlagRest6), c.rest6);
    EXPECT_EQ(int(book.num(day, col::PeriodCount)), c.count);
    EXPECT_DOUBLE_EQ(book.num(day, col::PeriodRestTotal), c.total);
    EXPECT_DOUBLE_EQ(book.num(day, col::PeriodLongest), c.longest);
    EXPECT_DOUBLE_EQ(book.num(day, col::PeriodSecond), c.second);
    EXPECT_DOUBLE_EQ(book.num(day, col::PeriodThird), c.third);
    book.checkDay(day, 5, false);
    EXPECT_EQ(book.strip(13), c.nonConforming ? "N/C" : "OK");

    // The viewer reads the stored periods and comes to the same verdicts.
    ViewerContext viewer = ViewerOn(book, 0);
    ViewCheckDay(viewer, day, 5);
    EXPECT_EQ(book.has(day, col::FlagRest6), c.rest6);
    EXPECT_EQ(book.strip(13), c.nonConforming ? "N/C" : "OK");
}

INSTANTIATE_TEST_SUITE_P(
    RestPeriodRule, EveryWindowVerdicts,
    ::testing::Values(
        // The window from 21:30 to 21:30 holds 8.5 + 1 + 0.5 hours.
        WindowCase{"ThreePiecesAfterAFullRestDay",
                   true,
                   {},
                   WorkDuring({{6, 15.5}, {16.5, 18.5}, {19, 21.5}}),
                   false,
                   true,
                   3,
                   10,
                   8.5,
                   1,
                   0.5},
        // The window ending 00:30 holds 6 + 2 + 2; later windows hold 7 + 5.5.
        WindowCase{"SixPlusTwoPlusTwoInTheFirstWindow", false,
                   RestDuring({{10, 16}, {18, 20}, {22, 24}}), RestDuring({{3, 10}}), false, true,
                   3, 10, 6, 2, 2},
        // The window ending 07:30 holds 7 (22:00-05:00) + 2.5 + 0.5.
        WindowCase{"SevenAcrossMidnightPlusTwoAndAHalfPlusAHalf", false,
                   RestDuring({{0.5, 10}, {22, 24}}), RestDuring({{0, 5}, {6, 6.5}, {19.5, 24}}),
                   false, true, 3, 10, 7, 2.5, 0.5},
        // The windows ending in the first hour hold no rest at all.
        WindowCase{"AfterADayWorkedRoundTheClock", false, HourMarks(48, 'X'),
                   RestDuring({{0.5, 10.5}}), true, true, 0, 0, 0, 0, 0},
        // Every window keeps to the rule: the periods of the window chosen as before.
        WindowCase{"EveryWindowConforms", false, kTenHours, kTenHours, false, false, 1, 10, 10, 0,
                   0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DayVerdicts, RoundTheClockDayShowsItsBreachesInTheStrip) {
    DayBook book;
    const int day = book.row(2019, 3, 15);
    book.setDays(book.row(2019, 3, 1), day - 1, kTenHours);
    book.setDay(day, HourMarks(48, 'X'));
    book.checkDay(day, 30);
    EXPECT_EQ(book.strip(3), "<10Hrs");
    EXPECT_EQ(book.strip(4), "Wk>14");
    EXPECT_EQ(book.strip(6), "<10Hrs");
    EXPECT_DOUBLE_EQ(book.stripNum(9), 6); // the previous evening's rest
    EXPECT_EQ(book.strip(13), "N/C");
    EXPECT_DOUBLE_EQ(book.num(day, col::Rest7Days), 6 * 10 + 0);
}

// The exception divides the rest differently; it never lowers the 10 hours in 24.
TEST(DayVerdicts, TwentyFourHourExceptionKeepsTheWindowFlagAndThePeriodMark) {
    DayBook book;
    const int day = book.row(2019, 3, 15);
    book.setDays(book.row(2019, 3, 1), day - 1, RestDuring({{0, 5}, {12, 17}}));
    book.setDay(day, RestDuring({{0, 4}, {18.5, 24}}));
    book.grid.SetNumberSRC(kSheet, day, col::Exc24Flag, 1);
    book.checkMonths(2019, 3, 2019, 3);
    EXPECT_TRUE(book.has(day, col::FlagAny24h));
    EXPECT_TRUE(book.has(day, col::PeriodsNonConform));
    EXPECT_TRUE(book.has(day, col::FlagRest10));
    book.checkDay(day, 52, false);
    EXPECT_EQ(book.strip(6), "<10Hrs");
    EXPECT_EQ(book.strip(13), "N/C");
}

TEST(DayVerdicts, FullRestDayGetsItsFixedPeriods) {
    DayBook book;
    const int day = book.row(2019, 3, 15);
    book.setDays(book.row(2019, 3, 1), day - 1, kTenHours);
    book.setFullRestDay(day);
    book.checkMonths(2019, 3, 2019, 3);
    EXPECT_DOUBLE_EQ(book.num(day, col::PeriodCount), 1);
    EXPECT_DOUBLE_EQ(book.num(day, col::PeriodRestTotal), 24);
    EXPECT_DOUBLE_EQ(book.num(day, col::PeriodLongest), 24);
    EXPECT_FALSE(book.has(day, col::PeriodsNonConform));
    EXPECT_FALSE(book.has(day, col::FlagRest10));
    // At column 30 the back scan of a full rest day reads 13 hours.
    book.checkDay(day, 30, false);
    EXPECT_DOUBLE_EQ(book.stripNum(9), 13);
    EXPECT_EQ(book.strip(10), "OK");
}

} // namespace
