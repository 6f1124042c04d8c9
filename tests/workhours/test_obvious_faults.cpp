// Faults of the rules as first described that would give a wrong verdict or keep a stale
// one: each case states the sound behaviour.
#include "day_book.h"

#include "shell/program_state.h"
#include "workhours/book_calendar.h"
#include "workhours/book_layout.h"
#include "workhours/day_rules.h"
#include "workhours/rest_windows.h"
#include "workhours/viewer_checks.h"

#include <gtest/gtest.h>

using namespace workhours;
using namespace workhours::testing;

namespace {

const HourMarks kTenHours = RestDuring({{0, 4}, {18, 24}});

// A day with no rest at all is recorded: it is judged, not skipped.
TEST(ObviousFaults, DayWithoutAnyRestIsABreachNotABlank) {
    DayBook book;
    book.setDays(book.row(2019, 3, 1), book.row(2019, 3, 31), kTenHours);
    const int day = book.row(2019, 3, 20);
    book.setDay(day, HourMarks(48, 'X'));
    shell::state().Opa90Mode = 1;
    book.checkMonths(2019, 3, 2019, 3);
    EXPECT_TRUE(book.has(day, col::FlagRest10));
    EXPECT_TRUE(book.has(day, col::FlagAny24h));
    EXPECT_DOUBLE_EQ(book.num(day, col::Rest7Days), 60);
    EXPECT_DOUBLE_EQ(book.num(book.row(2019, 3, 22), col::Opa90Rest), 10 + 0 + 10 + 0);

    ViewerContext viewer = ViewerOn(book, 1);
    ViewCheckDay(viewer, day, 5);
    EXPECT_TRUE(book.has(day, col::FlagRest10));
    EXPECT_EQ(book.strip(3), "<10Hrs");
    EXPECT_DOUBLE_EQ(book.num(day, col::Rest7Days), 60);
}

TEST(ObviousFaults, EveryWindowIsExactly48HalfHours) {
    DayBook book;
    book.setDays(book.row(2019, 3, 1), book.row(2019, 3, 2), kTenHours);
    const int day = book.row(2019, 3, 2);
    for (int c = 5; c <= 52; ++c) {
        const QString bits = Get24HourWindow(book.grid, day, day - 1, c);
        ASSERT_EQ(bits.size(), 48) << c;
        int rest = 0;
        CountSubStr(bits, QStringLiteral("0"), 0, rest);
        EXPECT_EQ(rest, 20) << c; // a 10-hour rest pattern repeated
    }
    EXPECT_TRUE(Get24HourWindow(book.grid, day, day - 1, 53).isEmpty());
    // Three days of full rest and a day of rest: every 72-hour window holds 72 hours.
    const DaySlots rest = EmptyDaySlots();
    for (int c = 5; c <= 52; ++c)
        EXPECT_DOUBLE_EQ(Opa90WindowRest(rest, 24, 24, rest, c), 72) << c;
}

TEST(ObviousFaults, CheckClearsEveryResultOfADayTakenOffTheRecord) {
    DayBook book;
    shell::state().Opa90Mode = 1;
    book.setDays(book.row(2019, 3, 1), book.row(2019, 3, 31), RestDuring({{0, 4}, {18.5, 24}}));
    const int day = book.row(2019, 3, 20);
    book.checkMonths(2019, 3, 2019, 3);
    ASSERT_TRUE(book.has(day, col::FlagRest10));
    ASSERT_TRUE(book.has(day, col::Opa90Rest));
    ASSERT_TRUE(book.has(day, col::PeriodsNonConform));

    const auto expectNoResults = [&](int row) {
        for (int c : {col::LeastRest24h, col::Rest7Days, col::Opa90Rest})
            EXPECT_FALSE(book.has(row, c)) << c;
        for (int c = col::FlagRest6; c <= col::FlagBack24h; ++c)
            EXPECT_FALSE(book.has(row, c)) << c;
        for (int c = col::PeriodCount; c <= col::PeriodsNonConform; ++c)
            EXPECT_FALSE(book.has(row, c)) << c;
    };
    // Hour marks and sea/port mark removed: the rest hours are no longer a number.
    book.grid.SetTextSRC(kSheet, day, col::SeaPort, QString());
    book.grid.SetTextSRC(kSheet, day, col::RestHrs, QString());
    book.grid.SetTextSRC(kSheet, day, col::WorkHrs, QString());
    book.checkDay(day, col::SeaPort); // the cell just edited
    expectNoResults(day);

    // The whole day cleared: the month recheck leaves nothing of it.
    const int other = book.row(2019, 3, 25);
    book.clearDay(other);
    book.checkMonths(2019, 3, 2019, 3);
    expectNoResults(other);
}

// The strip's windows end with the selected half-hour. From any other cell (Duties No.,
// Sea/Port, the grid's last column, cells past it) there is none: a window ending at the
// day's first half-hour instead cut a lawful day's 6-hour rest and showed a breach that no
// flag holds. Such a check shows the day number and computes nothing.
TEST(ObviousFaults, ColumnsThatHoldNoHalfHourShowTheDayNumberOnly) {
    DayBook book;
    const HourMarks pattern = RestDuring({{0, 3}, {17, 24}});
    book.setDays(book.row(2019, 3, 1), book.row(2019, 3, 31), pattern);
    const int day = book.row(2019, 3, 20);
    book.checkMonths(2019, 3, 2019, 3);
    const double week = book.num(day, col::Rest7Days);
    for (int c : {1, 2, 3, 4, 53, 55, 59, 60, 61, 80, 120}) {
        book.setDay(day, pattern);
        book.checkDay(day, 30); // a verdict in every cell of the strip
        ASSERT_EQ(book.strip(10), "OK");
        book.statusStrip.SetNumberSRC(kSheet, 1, 2, 0);
        book.setDay(day, HourMarks(48, 'X')); // not rechecked from those cells
        book.checkDay(day, c);
        EXPECT_DOUBLE_EQ(book.statusStrip.NumberSRC(kSheet, 1, 2), 20) << c;
        for (int s = 2; s <= 13; ++s)
            EXPECT_TRUE(book.strip(s).isEmpty()) << c << " strip column " << s;
        EXPECT_DOUBLE_EQ(book.num(day, col::Rest7Days), week) << c;
        EXPECT_FALSE(book.has(day, col::FlagRest10)) << c;
        EXPECT_EQ(CheckColumn(c), -1) << c;
    }
    for (int c : {5, 30, 52})
        EXPECT_EQ(CheckColumn(c), c);
}

// The days before the book are full rest: the book's first day is judged after them, never
// after a row of the book.
TEST(ObviousFaults, FirstDayOfTheBookFollowsFullRest) {
    DayBook book;
    EXPECT_EQ(PrevDayRow(book.grid, 11), 11);
    EXPECT_EQ(PreviousDayRow(book.grid, 11), 0);
    // 31 January worked round the clock must not reach 1 January.
    book.setDay(book.row(2019, 1, 31), HourMarks(48, 'X'));
    book.setDay(11, kTenHours);
    book.setDay(12, kTenHours);
    book.checkMonths(2019, 1, 2019, 1);
    EXPECT_DOUBLE_EQ(book.num(11, col::LeastRest24h), 10);
    EXPECT_FALSE(book.has(11, col::FlagAny24h));
    EXPECT_FALSE(book.has(11, col::PeriodsNonConform));
    EXPECT_DOUBLE_EQ(book.num(11, col::PeriodLongest), 23.5);
    EXPECT_DOUBLE_EQ(book.num(12, col::LeastRest24h), 10);

    ViewerContext viewer = ViewerOn(book, 0);
    ViewCheckDay(viewer, 11, 5);
    EXPECT_DOUBLE_EQ(book.num(11, col::LeastRest24h), 10);
    EXPECT_DOUBLE_EQ(book.stripNum(5), 24); // the day before the book, then 00:00-00:30
}

} // namespace
