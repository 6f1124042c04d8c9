/*
 * Checks the window helpers on the real primary screen: width classes, screen size and work area
 * in twips, placing a form over its owner inside the work area, centring on the screen, removing
 * the close button and setting a hand cursor.
 */
#include "lib/window_helpers.h"

#include <QGuiApplication>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

using namespace lib;

TEST(Screen, ClassOfWidth) {
    // Only these six exact widths have a class. Widths between them, such as 1366 and 1440, and
    // widths outside them give 0.
    const std::pair<int, int> cases[] = {
        {800, 1},  {1024, 2}, {1152, 3}, {1280, 4}, {1600, 5},
        {1920, 6}, {480, 0},  {1366, 0}, {1440, 0}, {2560, 0},
    };
    for (const auto& [width, cls] : cases)
        EXPECT_EQ(ScreenClassOfWidth(width), cls) << width;
}

TEST(Screen, PixelsAndWorkAreaOfTheScreen) {
    int width = 0, height = 0;
    // The return value is the twips-per-pixel factor, and width and height are filled with the
    // primary screen's size in pixels.
    EXPECT_EQ(GetScreenPixels(width, height), kTwipsPerPixel);
    const QSize size = QGuiApplication::primaryScreen()->size();
    EXPECT_EQ(width, size.width());
    EXPECT_EQ(height, size.height());
    EXPECT_EQ(GetScreenClass(), ScreenClassOfWidth(width));
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const WorkArea area = GetWorkArea(nullptr);
    // The work area is the available geometry in twips: right is left plus width, and bottom is
    // top plus height, each times kTwipsPerPixel.
    EXPECT_EQ(area.left, available.left() * kTwipsPerPixel);
    EXPECT_EQ(area.right, (available.left() + available.width()) * kTwipsPerPixel);
    EXPECT_EQ(area.bottom, (available.top() + available.height()) * kTwipsPerPixel);
}

TEST(CenterOver, StaysInsideTheWorkArea) {
    const QRect work(0, 0, 1000, 700);
    // In the first case the owner's centre is (400, 300); less half the 200x100 form, that gives
    // (300, 250). In the second case the centred x of -400 is raised to the work area's left edge,
    // 0. In the third, 850 is lowered to 1000 minus 400, which is 600.
    const std::tuple<QSize, QRect, QPoint> cases[] = {
        // form, owner, position
        {{200, 100}, {100, 100, 600, 400}, {300, 250}}, // centred over the owner
        {{400, 300}, {-300, 100, 200, 200}, {0, 50}},   // pushed right from the left edge
        {{400, 300}, {900, 100, 300, 300}, {600, 100}}, // pushed left from the right edge
        {{200, 300}, {300, -200, 300, 200}, {350, 0}},  // pushed down from the top
        {{200, 300}, {300, 600, 300, 200}, {350, 400}}, // pushed up from the bottom
    };
    for (const auto& [form, owner, expected] : cases)
        EXPECT_EQ(CenterOverPosition(form, owner, work), expected);
    // The work area need not start at the origin.
    EXPECT_EQ(CenterOverPosition({100, 100}, {0, 0, 50, 50}, {40, 30, 500, 400}), QPoint(40, 30));
}

TEST(CenterOver, MovesARealWindowInsideTheScreen) {
    QWidget owner;
    owner.setGeometry(-400, -300, 300, 200);
    QWidget form;
    form.resize(200, 150);
    CenterOverForm(&form, &owner);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_GE(form.frameGeometry().left(), available.left());
    EXPECT_GE(form.frameGeometry().top(), available.top());
}

TEST(CenterForm, PutsTheWindowInTheMiddleOfTheScreen) {
    QWidget form;
    form.resize(200, 100);
    CenterForm(&form);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The frame is centred on the full screen geometry rather than the available area, and the
    // size is left unchanged.
    EXPECT_EQ(form.frameGeometry().left(), screen.width() / 2 - 100);
    EXPECT_EQ(form.frameGeometry().top(), screen.height() / 2 - 50);
    EXPECT_EQ(form.size(), QSize(200, 100));
}

TEST(Windows, RemoveCloseMenuTakesTheCloseButtonAway) {
    QWidget form;
    form.show();
    EXPECT_TRUE(RemoveCloseMenu(&form));
    EXPECT_FALSE(form.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(form.windowFlags() & Qt::WindowTitleHint);
    // Changing a widget's window flags hides it in Qt, so this checks that the form is shown
    // again.
    EXPECT_TRUE(form.isVisible());
}

TEST(Windows, RemoveCloseMenuKeepsTheFormsOwnButtons) {
    QWidget plain;
    RemoveCloseMenu(&plain);
    EXPECT_TRUE(plain.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(plain.windowFlags() & Qt::WindowMaximizeButtonHint);

    QWidget minimiseOnly;
    minimiseOnly.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    RemoveCloseMenu(&minimiseOnly);
    EXPECT_TRUE(minimiseOnly.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(minimiseOnly.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(minimiseOnly.windowFlags() & Qt::WindowCloseButtonHint);
}

TEST(Windows, HandCursorFromItsFileOrTheArrow) {
    QTemporaryDir dir;
    const QString icon = dir.filePath("Hand2.png");
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::black);
    ASSERT_TRUE(image.save(icon));
    QPushButton button;
    SetHandCursor(&button, icon);
    EXPECT_EQ(button.cursor().shape(), Qt::BitmapCursor);
    SetHandCursor(&button, dir.filePath("missing.ico"));
    // A missing file falls back to the arrow cursor, as does an empty path for the form below.
    EXPECT_EQ(button.cursor().shape(), Qt::ArrowCursor);
    QWidget form;
    SetFormHandCursor(&form, icon);
    EXPECT_EQ(form.cursor().shape(), Qt::BitmapCursor);
    SetFormHandCursor(&form, "");
    EXPECT_EQ(form.cursor().shape(), Qt::ArrowCursor);
}
