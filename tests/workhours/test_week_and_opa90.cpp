// The 7-day rest over calendar days (across month ends, 29 February and the seam between the
// book's years) and the OPA 90 rest over 72 hours.
#include "day_book.h"

#include "shell/program_state.h"
#include "workhours/book_layout.h"
#include "workhours/viewer_checks.h"

#include <gtest/gtest.h>

#include <vector>

using namespace workhours;
using namespace workhours::testing;

namespace {

const HourMarks kElevenHours = RestDuring({{0, 5}, {18, 24}});
const HourMarks kTenAndAHalfHours = RestDuring({{0, 4.5}, {18, 24}});

struct WeekCase {
    const char* name;
    int year, month, day;                // the day judged
    int shortYear, shortMonth, shortDay; // a day of the window with 10.5 hours, or 0
    int outYear, outMonth, outDay;       // the day just before the window: a full rest day
    int fromYear, fromMonth, toYear, toMonth;
    double expected;
};

void PrintTo(const WeekCase& c, std::ostream* os) {
    *os << c.name;
}

class SevenDayRest : public ::testing::TestWithParam<WeekCase> {};

TEST_P(SevenDayRest, SumsTheSevenCalendarDaysEndingWithTheDay) {
    const WeekCase& c = GetParam();
    DayBook book;
    book.setDays(book.row(c.fromYear, c.fromMonth, 1), book.row(c.toYear, c.toMonth, 31),
                 kElevenHours);
    book.setFullRestDay(book.row(c.outYear, c.outMonth, c.outDay));
    if (c.shortDay)
        book.setDay(book.row(c.shortYear, c.shortMonth, c.shortDay), kTenAndAHalfHours);
    book.checkMonths(c.fromYear, c.fromMonth, c.toYear, c.toMonth);
    const int day = book.row(c.year, c.month, c.day);
    EXPECT_DOUBLE_EQ(book.num(day, col::Rest7Days), c.expected);
    EXPECT_EQ(book.has(day, col::FlagRest77), c.expected < 77);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, SevenDayRest,
    ::testing::Values(
        WeekCase{"SevenDaysOfElevenPass", 2019, 3, 15, 0, 0, 0, 2019, 3, 8, 2019, 2, 2019, 3, 77},
        WeekCase{"HalfAnHourShortFails", 2019, 3, 15, 2019, 3, 15, 2019, 3, 8, 2019, 2, 2019, 3,
                 76.5},
        WeekCase{"AcrossAMonthEnd", 2019, 3, 3, 0, 0, 0, 2019, 2, 24, 2019, 2, 2019, 3, 77},
        WeekCase{"AcrossAMonthEndShort", 2019, 3, 3, 2019, 2, 25, 2019, 2, 24, 2019, 2, 2019, 3,
                 76.5},
        WeekCase{"Across29February", 2020, 3, 3, 0, 0, 0, 2020, 2, 25, 2020, 2, 2020, 3, 77},
        WeekCase{"Across29FebruaryShort", 2020, 3, 3, 2020, 2, 29, 2020, 2, 25, 2020, 2, 2020, 3,
                 76.5},
        WeekCase{"AcrossTheYearSeam", 2020, 1, 3, 0, 0, 0, 2019, 12, 27, 2019, 12, 2020, 1, 77},
        WeekCase{"AcrossTheYearSeamShort", 2020, 1, 3, 2019, 12, 28, 2019, 12, 27, 2019, 12, 2020,
                 1, 76.5}),
    [](const auto& info) { return std::string(info.param.name); });

// A day without a rest record is full rest in every 168-hour window that reaches into it, in
// both copies.
struct GapCase {
    const char* name;
    std::vector<int> recordedDays; // days of March 2019 with eleven hours of rest; empty: all
    std::vector<int> blankDays;    // days of March 2019 without a record
    int day;                       // the day judged
    double expected;
    bool flag;
};

void PrintTo(const GapCase& c, std::ostream* os) {
    *os << c.name;
}

class SevenDayGaps : public ::testing::TestWithParam<GapCase> {};

TEST_P(SevenDayGaps, UnrecordedDaysCountAsFullRest) {
    const GapCase& c = GetParam();
    DayBook book;
    if (c.recordedDays.empty())
        book.setDays(book.row(2019, 2, 1), book.row(2019, 3, 31), kTenAndAHalfHours);
    for (int d : c.recordedDays)
        book.setDay(book.row(2019, 3, d), WorkDuring({{6, 12}, {18, 24}}));
    for (int d : c.blankDays)
        book.clearDay(book.row(2019, 3, d));
    book.checkMonths(2019, 2, 2019, 3);
    const int day = book.row(2019, 3, c.day);
    EXPECT_DOUBLE_EQ(book.num(day, col::Rest7Days), c.expected);
    EXPECT_EQ(book.has(day, col::FlagRest77), c.flag);

    ViewerContext viewer = ViewerOn(book, 0);
    ViewCheckDay(viewer, day, 5);
    EXPECT_DOUBLE_EQ(book.num(day, col::Rest7Days), c.expected);
    EXPECT_EQ(book.has(day, col::FlagRest77), c.flag);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, SevenDayGaps,
    ::testing::Values(GapCase{"FirstAndLastDayOnly", {1, 7}, {}, 7, 5 * 24 + 12 + 12, false},
                      GapCase{"OneBlankDayInTheMiddle", {}, {12}, 15, 24 + 6 * 10.5, false},
                      GapCase{"FirstDayBlank", {}, {9}, 15, 24 + 6 * 10.5, false},
                      GapCase{"WholeWeekAfterTheBlankDay", {}, {9}, 16, 73.5, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A 7-day exception lowers the 77 hours to 70, never further: in both copies, in the strip
// and in the stored flag.
struct ExceptionCase {
    const char* name;
    HourMarks week; // the marks of every day of the week
    bool exception;
    double expected;
    bool flag;
};

void PrintTo(const ExceptionCase& c, std::ostream* os) {
    *os << c.name;
}

class SevenDayException : public ::testing::TestWithParam<ExceptionCase> {};

TEST_P(SevenDayException, LowersTheLimitToSeventy) {
    const ExceptionCase& c = GetParam();
    DayBook book;
    book.setDays(book.row(2019, 2, 1), book.row(2019, 3, 31), c.week);
    const int day = book.row(2019, 3, 15);
    if (c.exception)
        book.grid.SetNumberSRC(kSheet, day, col::Exc7DFlag, 1);
    book.checkMonths(2019, 2, 2019, 3);
    EXPECT_DOUBLE_EQ(book.num(day, col::Rest7Days), c.expected);
    EXPECT_EQ(book.has(day, col::FlagRest77), c.flag);
    book.checkDay(day, 5, false);
    EXPECT_EQ(book.strip(8), c.flag ? "<77Hrs" : "OK");

    ViewerContext viewer = ViewerOn(book, 0);
    ViewCheckAllDays(viewer);
    EXPECT_EQ(book.has(day, col::FlagRest77), c.flag);
    ViewCheckDay(viewer, day, 5);
    EXPECT_EQ(book.strip(8), c.flag ? "<77Hrs" : "OK");
}

INSTANTIATE_TEST_SUITE_P(
    Limits, SevenDayException,
    ::testing::Values(
        ExceptionCase{"SeventyThreeAndAHalfWithout", kTenAndAHalfHours, false, 73.5, true},
        ExceptionCase{"SeventyThreeAndAHalfWith", kTenAndAHalfHours, true, 73.5, false},
        ExceptionCase{"SeventyWith", RestDuring({{0, 4}, {20, 24}, {12, 14}}), true, 70, false},
        ExceptionCase{"SixtySixAndAHalfWith", RestDuring({{0, 4}, {20, 24}, {12, 13.5}}), true,
                      66.5, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SevenDayRest, DaysBeforeTheBookCountAsFullRest) {
    DayBook book;
    book.setDays(book.row(2019, 1, 1), book.row(2019, 1, 31), kElevenHours);
    book.checkMonths(2019, 1, 2019, 1);
    for (int day = 1; day <= 7; ++day)
        EXPECT_DOUBLE_EQ(book.num(book.row(2019, 1, day), col::Rest7Days),
                         (7 - day) * 24 + day * 11)
            << day;
    EXPECT_FALSE(book.has(book.row(2019, 1, 6), col::FlagRest77));
}

TEST(SevenDayRest, FirstDaysOfTheBookCanBreak) {
    DayBook book;
    book.setDays(book.row(2019, 1, 1), book.row(2019, 1, 31), RestDuring({{0, 6}}));
    book.checkMonths(2019, 1, 2019, 1);
    const int sixth = book.row(2019, 1, 6); // 24 + 6 x 6 hours
    EXPECT_DOUBLE_EQ(book.num(sixth, col::Rest7Days), 60);
    EXPECT_TRUE(book.has(sixth, col::FlagRest77));
}

TEST(SevenDayRest, DayWorkedRoundTheClockCountsAsZero) {
    DayBook book;
    book.setDays(book.row(2019, 2, 1), book.row(2019, 3, 31), RestDuring({{0, 6}, {12, 18}}));
    book.setDay(book.row(2019, 3, 12), HourMarks(48, 'X'));
    book.checkMonths(2019, 2, 2019, 3);
    EXPECT_DOUBLE_EQ(book.num(book.row(2019, 3, 15), col::Rest7Days), 72);
    EXPECT_TRUE(book.has(book.row(2019, 3, 15), col::FlagRest77));
}

// Work of 12, 15 and 9 hours on three days in a row, each starting at 06:00, after a day like
// the third: every 72-hour window ending in the third day holds 12 + 9 + 15 = 36 hours of rest.
class Opa90 : public ::testing::Test {
protected:
    void SetUp() override {
        shell::state().Opa90Mode = 1;
        book.setDays(book.row(2019, 3, 1), book.row(2019, 3, 31), nine);
        book.setDay(book.row(2019, 3, 13), WorkDuring({{6, 18}}));
        book.setDay(book.row(2019, 3, 14), WorkDuring({{6, 21}}));
        day = book.row(2019, 3, 15);
    }
    DayBook book;
    const HourMarks nine = WorkDuring({{6, 15}});
    int day = 0;
};

TEST_F(Opa90, ThirtySixHoursOfRestPasses) {
    book.checkMonths(2019, 3, 2019, 3);
    EXPECT_DOUBLE_EQ(book.num(day, col::Opa90Rest), 36);
    book.checkDay(day, 30, false);
    EXPECT_DOUBLE_EQ(book.stripNum(11), 36);
    EXPECT_EQ(book.strip(12), "OK");
}

TEST_F(Opa90, HalfAnHourMoreWorkBreaches) {
    book.setDay(book.row(2019, 3, 14), WorkDuring({{6, 21.5}}));
    book.checkMonths(2019, 3, 2019, 3);
    EXPECT_DOUBLE_EQ(book.num(day, col::Opa90Rest), 35.5);
    book.checkDay(day, 52, false);
    EXPECT_EQ(book.strip(12), "<36Hrs");
}

TEST_F(Opa90, StoredRestDoesNotDependOnTheCursor) {
    // The third day works its first six hours: the window ending at 06:00 holds 6 hours less
    // rest than the one ending at midnight.
    book.setDay(day, WorkDuring({{0, 6}, {15, 18}}));
    book.checkDay(day, 5);
    const double atFive = book.num(day, col::Opa90Rest);
    const double stripAtFive = book.stripNum(11);
    book.checkDay(day, 52);
    EXPECT_DOUBLE_EQ(book.num(day, col::Opa90Rest), atFive);
    EXPECT_NE(book.stripNum(11), stripAtFive);
    EXPECT_DOUBLE_EQ(atFive, 36 - 6);
    EXPECT_DOUBLE_EQ(stripAtFive, 35.5);
}

TEST_F(Opa90, WindowWithAnUnrecordedDayIsNotJudged) {
    book.clearDay(book.row(2019, 3, 12));
    book.setDay(book.row(2019, 3, 14), HourMarks(48, 'X'));
    book.checkMonths(2019, 3, 2019, 3);
    EXPECT_FALSE(book.has(day, col::Opa90Rest));
    book.checkDay(day, 30, false);
    EXPECT_EQ(book.strip(12), "OK");
}

// The first days of March after a February without data: the window's first day counts its
// half-hours as they stand, a day between without a record adds nothing. Both copies show the
// same figure (the viewer's window test shows it after a load too).
TEST_F(Opa90, FirstDaysAfterAMonthWithoutDataShowOneFigure) {
    book.checkMonths(2019, 3, 2019, 3);
    ViewerContext viewer = ViewerOn(book, 1);
    const double expected[] = {23.5 + 0 + 0 + 0.5, 23.5 + 0 + 15 + 0.5, 23.5 + 15 + 15 + 0.5};
    for (int d = 1; d <= 3; ++d) {
        const int row = book.row(2019, 3, d);
        book.checkDay(row, col::FirstHalfHour, false);
        EXPECT_DOUBLE_EQ(book.stripNum(11), expected[d - 1]) << d;
        EXPECT_EQ(book.strip(12), "OK") << d;
        ViewCheckDay(viewer, row, col::FirstHalfHour);
        EXPECT_DOUBLE_EQ(book.stripNum(11), expected[d - 1]) << "viewer " << d;
    }
}

TEST_F(Opa90, ModeOffShowsNotApplicableAndStoresNothing) {
    book.checkMonths(2019, 3, 2019, 3);
    shell::state().Opa90Mode = 0;
    book.checkDay(day, 30);
    EXPECT_EQ(book.strip(11), "N/A");
    EXPECT_EQ(book.strip(12), "N/A");
    EXPECT_FALSE(book.has(day, col::Opa90Rest));
}

} // namespace
