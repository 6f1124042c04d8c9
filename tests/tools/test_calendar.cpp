/*
 * Tests the year calendar window with the clock fixed at 14 December 2026, 10:00. The program
 * state is reset before and after each test, so a screen class set by one test does not leak into
 * the next. The tests check that the window always opens on the clock's year and that the year
 * buttons work by mouse and by Tab and Space. They also check that Escape and the close button
 * hide the window, and that the window size and the placement of the calendar and close button
 * follow the screen class.
 */
#include "lib/clock.h"
#include "shell/program_state.h"
#include "tools/calendar/calendar.h"
#include "tools/calendar/year_calendar.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class CalendarTest : public ::testing::Test {
protected:
    void SetUp() override {
        shell::resetState();
        // Fixes "this year" as 2026 whatever the real date.
        lib::SetClockForTests(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    }
    void TearDown() override {
        lib::ResetClockForTests();
        shell::resetState();
    }
};

TEST_F(CalendarTest, OpensOnThisYearWhateverWasShownBefore) {
    {
        // This window changes the shown year, and the next one must not inherit the change.
        tools::Calendar first;
        first.show();
        EXPECT_EQ(first.windowTitle(), "  CALENDAR");
        EXPECT_EQ(first.calendar()->year(), 2026);
        QTest::mouseClick(first.findChild<QToolButton*>("nextYear"), Qt::LeftButton);
        EXPECT_EQ(first.calendar()->year(), 2027);
        EXPECT_EQ(first.findChild<QLabel*>("yearLabel")->text(), "2027");
        // February's last day follows the year shown: 28 February in 2027.
        EXPECT_EQ(first.calendar()->month(2)->maximumDate(), QDate(2027, 2, 28));
        QTest::mouseClick(first.findChild<QToolButton*>("previousYear"), Qt::LeftButton);
        QTest::mouseClick(first.findChild<QToolButton*>("previousYear"), Qt::LeftButton);
        EXPECT_EQ(first.calendar()->year(), 2025);
    }
    // Created after the first window has been destroyed, and it shows 2026 again in all twelve
    // months.
    tools::Calendar again;
    EXPECT_EQ(again.calendar()->year(), 2026);
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(again.calendar()->month(m)->yearShown(), 2026);
        EXPECT_EQ(again.calendar()->month(m)->monthShown(), m);
    }
    EXPECT_EQ(again.calendar()->month(2)->maximumDate(), QDate(2026, 2, 28));
}

// The year changed by keys: Tab to the year buttons, Space on them; Escape closes.
TEST_F(CalendarTest, TheYearChangesByKeys) {
    tools::Calendar window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* next = window.findChild<QToolButton*>("nextYear");
    auto* previous = window.findChild<QToolButton*>("previousYear");
    // Tabs until the next-year button has the focus, at most 20 times so a wrong tab order fails
    // the ASSERT below instead of looping forever. When nothing has the focus, the key goes to the
    // window.
    for (int i = 0; i < 20 && QApplication::focusWidget() != next; ++i)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window,
                        Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), next);
    QTest::keyClick(next, Qt::Key_Space);
    EXPECT_EQ(window.calendar()->year(), 2027);
    // Shift+Tab from "next" lands on "previous", so "previous" comes just before it in the tab
    // order.
    QTest::keyClick(next, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), previous);
    QTest::keyClick(previous, Qt::Key_Space);
    // Two presses take 2027 back to 2025.
    QTest::keyClick(previous, Qt::Key_Space);
    EXPECT_EQ(window.calendar()->year(), 2025);
    QTest::keyClick(previous, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(CalendarTest, SizeFollowsTheScreenClassAndTheCloseButtonStandsCentredBelow) {
    // Screen classes 0 and 1 give a height of 576, and classes 2 and 6 give 552. The width is 751
    // in every case.
    EXPECT_EQ(tools::CalendarWindowSize(0), QSize(751, 576));
    EXPECT_EQ(tools::CalendarWindowSize(1), QSize(751, 576));
    EXPECT_EQ(tools::CalendarWindowSize(2), QSize(751, 552));
    EXPECT_EQ(tools::CalendarWindowSize(6), QSize(751, 552));
    shell::state().ScreenClass = 4;
    tools::Calendar window;
    window.show();
    // Class 4 set in the program state gives the 552 height.
    EXPECT_EQ(window.size(), QSize(751, 552));
    const tools::CalendarPlaces places = tools::ArrangeCalendarIn(window.size());
    // An 8-pixel margin on each side: 751 - 16 = 735 wide.
    EXPECT_EQ(places.calendar, QRect(8, 8, 735, 524)); // the height less 420 twips
    EXPECT_EQ(window.calendar()->geometry(), places.calendar);
    auto* close = window.findChild<QPushButton*>("cmdExit");
    EXPECT_EQ(close->geometry(), places.closeButton);
    // Centred within one pixel, since half of the window's odd width is rounded.
    EXPECT_NEAR(close->geometry().center().x(), window.width() / 2, 1);
    // The button stands below the months, not over them.
    const QRect december = window.calendar()->month(12)->geometry().translated(
        window.calendar()->geometry().topLeft());
    EXPECT_GT(close->geometry().top(), december.bottom());
    EXPECT_EQ(close->toolTip(), "Exit to Crew Menu");
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
}

} // namespace
