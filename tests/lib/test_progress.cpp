/*
 * Checks the status-bar progress helpers: init hides the bar and sets its range to 0–100, a value
 * over 100 is capped in the caller's variable, and reaching 100 hides the bar.
 */
#include "lib/progress.h"

#include <QProgressBar>

#include <gtest/gtest.h>

using namespace lib;

TEST(StatusProgress, ShowsCapsAndHidesAtTheEnd) {
    QWidget window;
    auto* bar = new QProgressBar(&window);
    window.show();
    bar->show();
    InitStatusProgress(bar);
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 100);
    int value = 40;
    SetStatusProgress(value);
    EXPECT_EQ(value, 40);
    EXPECT_EQ(bar->value(), 40);
    EXPECT_TRUE(bar->isVisible());
    value = 130;
    SetStatusProgress(value);
    EXPECT_EQ(value, 100);
    EXPECT_EQ(bar->value(), 100);
    EXPECT_TRUE(bar->isHidden());
    // Clears the bar before the window destroys it, so later calls don't reach a deleted widget.
    InitStatusProgress(nullptr);
}

TEST(StatusProgress, WithoutABarStillCaps) {
    InitStatusProgress(nullptr);
    int value = 250;
    SetStatusProgress(value);
    EXPECT_EQ(value, 100);
}
