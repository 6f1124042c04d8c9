// The read-only viewer's copy of the rules: the same windows, days without a record as full
// rest, the back-24-hours flag, and the whole-book pass with its colours.
#include "day_book.h"

#include "workhours/book_layout.h"
#include "workhours/cell_access.h"
#include "workhours/viewer_checks.h"

#include <gtest/gtest.h>

using namespace workhours;
using namespace workhours::testing;

namespace {

// The rest periods are 0 to 5 and 18 to 24, so 5 + 6 = 11 hours of rest a day.
const HourMarks kElevenHours = RestDuring({{0, 5}, {18, 24}});

class Viewer : public ::testing::Test {
protected:
    void SetUp() override { viewer = ViewerOn(book, 0); }
    DayBook book;
    ViewerContext viewer;
};

TEST_F(Viewer, DaysBeforeTheBookAndUnrecordedDaysAreFullRest) {
    book.setDays(11, book.row(2019, 1, 31), kElevenHours);
    book.setUnrecordedDay(book.row(2019, 1, 20), HourMarks(48, 'X'));
    ViewCheckAllDays(viewer);
    for (int row = 11; row <= 17; ++row)
        EXPECT_DOUBLE_EQ(book.num(row, col::Rest7Days), (17 - row) * 24 + (row - 10) * 11) << row;
    EXPECT_DOUBLE_EQ(book.num(11, col::LeastRest24h), 11);
    // The window ending on 21 January includes the unrecorded 20th as full rest, giving 24 + 6 ×
    // 11 = 90. The 20th itself gets no least-rest value.
    EXPECT_DOUBLE_EQ(book.num(book.row(2019, 1, 21), col::Rest7Days), 24 + 6 * 11);
    EXPECT_DOUBLE_EQ(book.num(book.row(2019, 1, 21), col::LeastRest24h), 11);
    EXPECT_FALSE(book.has(book.row(2019, 1, 20), col::LeastRest24h));
    EXPECT_DOUBLE_EQ(book.num(book.row(2019, 1, 28), col::Rest7Days), 77);
    ViewCheckDay(viewer, 14, 5);
    EXPECT_EQ(book.strip(8), "OK");
}

TEST_F(Viewer, SevenDayBreachAndItsException) {
    book.setDays(11, book.row(2019, 1, 31), kElevenHours);
    const int day = book.row(2019, 1, 10); // row 20
    book.setDay(day, RestDuring({{0, 4.5}, {18, 24}}));
    ViewCheckAllDays(viewer);
    // Rest on the changed day is 4.5 + 6 = 10.5, so the window totals 6 × 11 + 10.5 = 76.5. That
    // raises the flag and turns only that cell red.
    EXPECT_DOUBLE_EQ(book.num(day, col::Rest7Days), 76.5);
    EXPECT_TRUE(book.has(day, col::FlagRest77));
    EXPECT_EQ(CellFontColor(book.grid, day, col::Rest7Days), kVerdictRed);
    EXPECT_EQ(CellFontColor(book.grid, day - 1, col::Rest7Days), kResultBlack);
    // With the exception set on the day, re-checking it clears the seven-day flag.
    book.grid.SetNumberSRC(kSheet, day, col::Exc7DFlag, 1);
    ViewCheckDay(viewer, day, 5);
    EXPECT_FALSE(book.has(day, col::FlagRest77));
}

TEST_F(Viewer, FullRestDayBackScanDependsOnTheColumn) {
    book.setDays(11, book.row(2019, 1, 31), kElevenHours);
    const int day = book.row(2019, 1, 15);
    book.setFullRestDay(day);
    // The same full-rest day gives a different back-scan count depending on the column the check
    // starts from. From column 30, strip cells 11 and 12 read N/A.
    ViewCheckDay(viewer, day, 10);
    EXPECT_DOUBLE_EQ(book.stripNum(9), 6);
    EXPECT_EQ(book.strip(10), "OK");
    ViewCheckDay(viewer, day, 30);
    EXPECT_DOUBLE_EQ(book.stripNum(9), 13);
    EXPECT_EQ(book.strip(11), "N/A");
    EXPECT_EQ(book.strip(12), "N/A");
}

TEST_F(Viewer, BackTwentyFourHourFlagUsesTheStoredPeriods) {
    book.setDays(11, book.row(2019, 1, 31), RestDuring({{0, 5}, {12, 17}}));
    const int day = book.row(2019, 1, 15);
    // The flag follows the stored longest period, not the marks. A longest period of 5 raises it
    // together with the under-6-hours flag, and a value of 7 clears it.
    book.grid.SetNumberSRC(kSheet, day, col::PeriodLongest, 5);
    book.grid.SetNumberSRC(kSheet, day, col::PeriodsNonConform, 1);
    ViewCheckDay(viewer, day, 5);
    EXPECT_TRUE(book.has(day, col::FlagBack24h));
    EXPECT_TRUE(book.has(day, col::FlagRest6));
    EXPECT_EQ(book.strip(10), "<6Hrs");
    EXPECT_EQ(book.strip(13), "N/C");
    book.grid.SetNumberSRC(kSheet, day, col::PeriodLongest, 7);
    ViewCheckDay(viewer, day, 5);
    EXPECT_FALSE(book.has(day, col::FlagBack24h));
}

TEST_F(Viewer, EveryMarkIsWorkInTheLeastRestWindowsOfBothCopies) {
    book.setDays(11, book.row(2019, 1, 31), kElevenHours);
    const int day = book.row(2019, 1, 15);
    // Other marks than "X" in the day's rest hours, as the day's rest hours count them.
    const QString marks[] = {QStringLiteral("x"), QStringLiteral("W"), QStringLiteral(" ")};
    // Four half-hours inside the 0-to-5 rest period are marked with x, W, a space and a number.
    // Counted as work, they take 2 hours off the 11, leaving 9.
    for (int c = col::FirstHalfHour; c < col::FirstHalfHour + 3; ++c)
        book.grid.SetTextSRC(kSheet, day, c, marks[c - col::FirstHalfHour]);
    book.grid.SetNumberSRC(kSheet, day, col::FirstHalfHour + 3, 1);
    book.grid.SetNumberSRC(kSheet, day, col::RestHrs, 9);
    book.grid.SetNumberSRC(kSheet, day, col::WorkHrs, 15);
    ViewCheckDay(viewer, day, 5);
    EXPECT_DOUBLE_EQ(book.num(day, col::LeastRest24h), 9);
    // The value is cleared before the input grid's own day check runs, so the 9 read afterwards
    // has to come from that check.
    book.grid.SetNumberSRC(kSheet, day, col::LeastRest24h, 0);
    book.checkDay(day, 5);
    EXPECT_DOUBLE_EQ(book.num(day, col::LeastRest24h), 9);
}

TEST_F(Viewer, ExcludedColumnShowsOnlyTheDayNumber) {
    book.setDays(11, book.row(2019, 1, 31), kElevenHours);
    ViewCheckDay(viewer, book.row(2019, 1, 15), col::DayRemarks);
    // Only the day number, 15, is set in the strip. The text of cells 2 to 13 stays empty.
    EXPECT_DOUBLE_EQ(book.statusStrip.NumberSRC(kSheet, 1, 2), 15);
    for (int c = 2; c <= 13; ++c)
        EXPECT_TRUE(book.strip(c).isEmpty()) << c;
}

TEST_F(Viewer, BookWithoutItsMarkIsNotChecked) {
    book.setDays(11, book.row(2019, 1, 31), kElevenHours);
    // With the year mark in row 1 of the work book cleared, the whole-book pass writes no results
    // at all.
    book.workBook.SetNumberSRC(kSheet, 1, col::YearMark, 0);
    ViewCheckAllDays(viewer);
    EXPECT_FALSE(book.has(20, col::Rest7Days));
}

TEST_F(Viewer, PrevMonthLastRow) {
    // Row 42 is 1 February and row 73 is 4 March, so they return 41 and 69. A January row returns
    // 11, the first day row.
    EXPECT_EQ(ViewPrevMonthLastRow(book.grid, 30), 11);
    EXPECT_EQ(ViewPrevMonthLastRow(book.grid, 42), 41);
    EXPECT_EQ(ViewPrevMonthLastRow(book.grid, 73), 69);
}

} // namespace
