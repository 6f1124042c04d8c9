// Verdicts of the input table's day check on days whose results follow from the rest-hour
// rules themselves: rest under 10 hours, work over 14, the least rest in any 24 hours and
// the division of the rest into periods.
#include "day_book.h"

#include "workhours/book_layout.h"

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
                    true, 0.5, 5.5, 0, 0, 1}),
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

TEST(DayVerdicts, TwentyFourHourExceptionLiftsTheWindowFlagAndThePeriodMark) {
    DayBook book;
    const int day = book.row(2019, 3, 15);
    book.setDays(book.row(2019, 3, 1), day - 1, RestDuring({{0, 5}, {12, 17}}));
    book.setDay(day, RestDuring({{0, 4}, {18.5, 24}}));
    book.grid.SetNumberSRC(kSheet, day, col::Exc24Flag, 1);
    book.checkMonths(2019, 3, 2019, 3);
    EXPECT_FALSE(book.has(day, col::FlagAny24h));
    EXPECT_FALSE(book.has(day, col::PeriodsNonConform));
    EXPECT_TRUE(book.has(day, col::FlagRest10));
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
