// The crew workbook's calendar and the helpers that move between its days and months.
#include "lib/locale_info.h"
#include "sheet/book.h"
#include "workhours/book_calendar.h"
#include "workhours/book_layout.h"

#include <gtest/gtest.h>

using namespace workhours;

namespace {

// Builds a three-year book starting in 2019, so the first year has a 28-day February and the
// second year, 2020, has a 29-day one.
class Calendar2019 : public ::testing::Test {
protected:
    // The locale is set before the book is built because the day-date cells checked below are
    // expected in the dd.MM.yyyy form with dots.
    void SetUp() override {
        lib::LocaleInfo locale;
        locale.shortDateFmt = QStringLiteral("dd.MM.yyyy");
        locale.dateSep = QStringLiteral(".");
        locale.dateMask = QStringLiteral("00.00.0000");
        lib::SetLocaleInfo(locale);
        BuildWorkBookCalendar(book, 2019);
    }
    QString date(int row) const { return book.TextSRC(kSheet, row, col::DayDate); }
    double num(int row, int c) const { return book.NumberSRC(kSheet, row, c); }
    sheet::Book book;
};

// Each month takes a block of 31 rows starting at row 11, so month k counted from 0 starts at row
// 11 + 31k. That puts February 2019 at 42, March at 73, January 2020 at 383 and December 2021 at
// 1096, whose 31st day is row 1126. Rows past a short month's last day stay empty.
TEST_F(Calendar2019, RowsFollowTheThreeYearLayout) {
    EXPECT_EQ(date(11), "01.01.2019");
    EXPECT_EQ(date(69), "28.02.2019");
    EXPECT_DOUBLE_EQ(num(69, col::DayNo), 28);
    for (int spare : {70, 71, 72}) {
        EXPECT_TRUE(date(spare).isEmpty()) << spare;
        EXPECT_EQ(book.TypeSRC(kSheet, spare, col::DayNo), 0) << spare;
    }
    EXPECT_EQ(date(73), "01.03.2019");
    EXPECT_EQ(date(383), "01.01.2020");
    EXPECT_DOUBLE_EQ(num(42, col::MonthDays), 28);
    EXPECT_DOUBLE_EQ(num(414, col::MonthDays), 29);
    EXPECT_EQ(date(414 + 28), "29.02.2020");
    EXPECT_EQ(date(1126), "31.12.2021");
    EXPECT_EQ(DayRowOf(2019, 2020, 1, 1), 383);
}

// A week number appears only on every seventh day counted from 1 January. Row 17, 7 January, shows
// week 1 while row 16 has none, and day 365 gets no number.
TEST_F(Calendar2019, WeeksCountFromTheFirstOfJanuaryOfEachYear) {
    EXPECT_DOUBLE_EQ(num(17, col::WeekNo), 1);
    EXPECT_DOUBLE_EQ(num(17, col::OwnRow), 17);
    // Day 364: 30 December, or 29 December in a year divisible by 4.
    EXPECT_DOUBLE_EQ(num(DayRowOf(2019, 2019, 12, 30), col::WeekNo), 52);
    EXPECT_EQ(book.TypeSRC(kSheet, DayRowOf(2019, 2019, 12, 31), col::WeekNo), 0);
    EXPECT_DOUBLE_EQ(num(DayRowOf(2019, 2020, 12, 29), col::WeekNo), 52);
    EXPECT_DOUBLE_EQ(num(DayRowOf(2019, 2020, 1, 7), col::WeekNo), 1);
    EXPECT_EQ(book.TypeSRC(kSheet, 16, col::WeekNo), 0);
}

// MonthStartRow maps a row to the first row of its 31-row block and sends rows above the grid to
// 11. PrevMonthStartRow steps one block back but never before row 11. PrevDayRow skips the empty
// rows at a short month's end.
TEST_F(Calendar2019, RowHelpers) {
    EXPECT_EQ(MonthStartRow(41), 11);
    EXPECT_EQ(MonthStartRow(42), 42);
    EXPECT_EQ(MonthStartRow(5), 11);
    EXPECT_EQ(PrevMonthStartRow(72), 11);
    EXPECT_EQ(PrevMonthStartRow(73), 42);
    EXPECT_EQ(PrevMonthStartRow(20), 11);
    EXPECT_EQ(PrevDayRow(book, 73), 69);   // 1 March: 28 February, not the spare row
    EXPECT_EQ(PrevDayRow(book, 383), 382); // 1 January of the second year
    EXPECT_EQ(PrevDayRow(book, 42), 41);
    EXPECT_EQ(PrevDayRow(book, 12), 11);
    EXPECT_EQ(PrevDayRow(book, 11), 11); // the book's first day has no previous day
    EXPECT_EQ(PrevDayRow(book, DayRowOf(2019, 2020, 3, 1)), DayRowOf(2019, 2020, 2, 29));
}

// February counts 29 days in any year divisible by 4, as 2100 shows, and month 13 yields 0 rather
// than an error.
TEST(CalendarDates, MonthLengths) {
    EXPECT_EQ(DaysInMonthOf(2100, 2), 29); // every year divisible by 4
    EXPECT_EQ(DaysInMonthOf(2019, 2), 28);
    EXPECT_EQ(DaysInMonthOf(2019, 13), 0);
}

} // namespace
