/*
 * Drives the sheet view with the mouse and with display settings, using the shared fixture's book,
 * view, click helpers and event log, and checks selection, reported clicks, cell rectangles,
 * scroll bars, focus events, repaint batching and the pointer shape. Positions come from the
 * view's cellRect and the centre helper, so the tests follow whatever layout the geometry produces
 * instead of fixed pixels. The last test only writes pictures when an environment variable names a
 * file.
 */
#include "view_fixture.h"

#include "sheet/view/sheet_geometry.h"

#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollBar>
#include <QTemporaryDir>

namespace {

using ViewMouse = ViewFixture;

// A click reports the selection change before the click itself.
TEST_F(ViewMouse, ClickSelectsThenReports) {
    click(3, 2);
    EXPECT_EQ(log, QStringList({"Sel 3,2", "Click 3,2"}));
    EXPECT_EQ(book->Row(), 3);
    EXPECT_EQ(book->Col(), 2);
    log.clear();
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, centre(3, 2));
    EXPECT_EQ(only("DblClick"), QStringList({"DblClick 3,2"}));
    EXPECT_FALSE(view->isEditing()) << "a double-click opens no editor";
}

// A heading click reports 0 for the coordinate it lacks: a column heading gives row 0, a row
// heading column 0, and the corner point (2,2) gives 0,0; none of them moves the active cell from
// row 4.
TEST_F(ViewMouse, HeadingClicksReportRowOrColumnZero) {
    book->viewOptions().showColHeading = true;
    book->viewOptions().showRowHeading = true;
    book->SetColText(2, "No.");
    // notifyLayoutChanged makes the view pick up the edited view options.
    book->notifyLayoutChanged();
    book->SetActiveCell(4, 4);
    EXPECT_GT(view->cellRect(1, 1).top(), 0) << "cells start below the headings";
    EXPECT_GT(view->cellRect(1, 1).left(), 0);
    log.clear();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->columnHeadingRect(2).center());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->rowHeadingRect(5).center());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(log, QStringList({"Click 0,2", "Click 5,0", "Click 0,0"}));
    EXPECT_EQ(book->Row(), 4);
}

// A drag from (2,2) to (4,3) selects that block while the active cell stays at the press point.
TEST_F(ViewMouse, DragAndShiftClickExtendTheSelection) {
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, centre(2, 2));
    QTest::mouseMove(view->viewport(), centre(3, 3));
    QTest::mouseMove(view->viewport(), centre(4, 3));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, centre(4, 3));
    EXPECT_EQ(book->Selection(), (sheet::Range{2, 2, 4, 3}));
    EXPECT_EQ(book->Row(), 2);
    // Dragging past the bottom edge scrolls on.
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, centre(2, 1));
    // A point 5 pixels below the viewport; repeated moves there keep scrolling until the selection
    // end passes row 30.
    const int bottom = view->viewport()->height() + 5;
    for (int i = 0; i < 30; ++i)
        QTest::mouseMove(view->viewport(), QPoint(centre(2, 1).x(), bottom));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, QPoint(centre(2, 1).x(), bottom));
    EXPECT_GT(book->TopRow(), 1);
    EXPECT_GT(book->SelEndRow(), 30);
    EXPECT_EQ(book->Row(), 2);
    book->SetTopRow(1);
    click(1, 1);
    // Shift+click extends from the active cell (1,1) to (3,4).
    click(3, 4, Qt::ShiftModifier);
    EXPECT_EQ(book->Selection(), (sheet::Range{1, 1, 3, 4}));
    EXPECT_EQ(book->Row(), 1);
}

TEST_F(ViewMouse, DisabledGridIgnoresClicks) {
    book->SetEnabled(false);
    click(3, 3);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, centre(3, 3));
    EXPECT_TRUE(log.filter(QRegularExpression("Click|Sel")).isEmpty());
    EXPECT_EQ(book->Row(), 1);
}

// Rows 3-5 and columns 2-4 are usable, column 3 hidden. A width of 256*10 comes out as ten digit
// widths and a row height of 600 as 40 pixels at normal scale, 80 at scale 200; Right from column
// 2 skips the hidden column to 4.
TEST_F(ViewMouse, UsableAreaHiddenColumnsWidthsAndZoom) {
    book->SetMinCol(2);
    book->SetMaxCol(4);
    book->SetMinRow(3);
    book->SetMaxRow(5);
    book->SetColHidden(3, true);
    book->SetColumnWidthOf(2, 256 * 10);
    book->SetRowHeightOf(4, 600);
    const QRect c2 = view->cellRect(3, 2);
    EXPECT_EQ(c2.left(), 0) << "nothing left of the usable area shows";
    EXPECT_EQ(c2.top(), 0);
    EXPECT_NEAR(c2.width(), 10 * sheet::SheetGeometry::digitWidth(), 1);
    EXPECT_EQ(view->cellRect(3, 4).left(), c2.left() + c2.width()) << "hidden column 3";
    EXPECT_EQ(view->cellRect(4, 2).height(), 40);
    book->SetActiveCell(3, 2);
    key(Qt::Key_Right);
    EXPECT_EQ(book->Col(), 4);
    // Clicks past the last usable column or row hit nothing.
    log.clear();
    // A click 20 pixels right of the last usable column reports nothing.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      QPoint(view->cellRect(3, 4).right() + 20, 5));
    EXPECT_TRUE(log.isEmpty());
    book->SetViewScale(200);
    EXPECT_NEAR(view->cellRect(3, 2).width(), 2 * c2.width(), 1);
    EXPECT_EQ(view->cellRect(4, 2).height(), 80);
}

// showVScrollBar 0 hides the bar, 1 shows it even when three rows fit, and 2 shows it only when
// rows overflow; processEvents lets the layout settle before visibility is read.
TEST_F(ViewMouse, ScrollBarsFollowTheirSwitchAndDriveTopRow) {
    struct Case {
        int option;
        int maxRow;
        bool shown;
    };
    const Case cases[] = {{0, 1000, false}, {1, 3, true}, {2, 3, false}, {2, 1000, true}};
    for (const Case& c : cases) {
        book->viewOptions().showVScrollBar = c.option;
        book->SetMaxRow(c.maxRow);
        QApplication::processEvents();
        EXPECT_EQ(view->verticalScrollBar()->isVisible(), c.shown) << c.option << " " << c.maxRow;
    }
    // The vertical bar's value is the top row, in both directions; the horizontal bar sets LeftCol
    // the same way.
    view->verticalScrollBar()->setValue(20);
    EXPECT_EQ(book->TopRow(), 20);
    EXPECT_EQ(view->cellRect(20, 1).top(), 0);
    book->SetTopRow(30);
    EXPECT_EQ(view->verticalScrollBar()->value(), 30);
    view->horizontalScrollBar()->setValue(3);
    EXPECT_EQ(book->LeftCol(), 3);
}

// Switching the active window to another line edit and back logs LostFocus then GotFocus.
TEST_F(ViewMouse, FocusGainedAndLost) {
    QLineEdit other;
    other.show();
    QApplication::processEvents();
    QApplication::setActiveWindow(view.get());
    view->setFocus();
    ASSERT_TRUE(view->hasFocus());
    log.clear();
    QApplication::setActiveWindow(&other);
    other.setFocus();
    QApplication::setActiveWindow(view.get());
    view->setFocus();
    EXPECT_EQ(log, QStringList({"LostFocus", "GotFocus"}));
    // Moving into the grid's own editor is no loss of focus.
    log.clear();
    type("1");
    view->commitEdit();
    EXPECT_TRUE(only("LostFocus").isEmpty());
}

// The filter counts paint events on the viewport. With repaint off, 2000 cell writes and a width
// change cause no paint; turning it back on causes exactly one.
TEST_F(ViewMouse, RepaintSwitchDefersPaintingToOneRepaint) {
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint)
                ++paints;
            return false;
        }
    } counter;
    // Paints pending from setup are flushed before the filter is installed, so they are not
    // counted.
    QApplication::processEvents();
    view->viewport()->installEventFilter(&counter);
    book->SetRepaint(false);
    for (int r = 1; r <= 200; ++r)
        for (int c = 1; c <= 10; ++c)
            book->SetNumberSRC(1, r, c, r * c);
    book->SetColumnWidthOf(2, 4000);
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
    book->SetRepaint(true);
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 1);
}

// With repaint off, selection changes are still reported at once, while the scroll to row 50
// reaches the scroll bar as soon as repaint is turned back on.
TEST_F(ViewMouse, MovesWithRepaintOffAreToldAtOnceAndPlacedWhenItReturns) {
    book->SetRepaint(false);
    for (int r = 1; r <= 3; ++r)
        book->SetSelection(r, 1, r, 4);
    book->SetTopRow(50);
    EXPECT_EQ(only("Sel"), (QStringList{"Sel 1,1", "Sel 2,1", "Sel 3,1"}));
    book->SetRepaint(true);
    // No event loop turn needed: the scroll bar follows as soon as repaint is back.
    EXPECT_EQ(view->verticalScrollBar()->value(), 50);
    EXPECT_EQ(book->TopRow(), 50);
}

// mousePointer 99 with a customCursorFile loads that image as a bitmap cursor, and 0 returns to
// the arrow; the image lives in a temporary directory removed when the test ends.
TEST_F(ViewMouse, MousePointerArrowOrCustom) {
    QTemporaryDir dir;
    const QString file = dir.filePath("hand.png");
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::black);
    ASSERT_TRUE(image.save(file));
    book->viewOptions().mousePointer = 99;
    book->viewOptions().customCursorFile = file;
    book->notifyLayoutChanged();
    EXPECT_EQ(view->viewport()->cursor().shape(), Qt::BitmapCursor);
    book->viewOptions().mousePointer = 0;
    book->notifyLayoutChanged();
    EXPECT_EQ(view->viewport()->cursor().shape(), Qt::ArrowCursor);
}

// Not a check: a picture for people to look at, when SHEET_VIEW_SCREENSHOT names a file.
TEST_F(ViewMouse, Screenshot) {
    const QString out = qEnvironmentVariable("SHEET_VIEW_SCREENSHOT");
    if (out.isEmpty())
        GTEST_SKIP();
    // Builds a sheet with headings, alignments, fonts, fill patterns, a merged bordered block, a
    // bordered selection and a button object, then saves the view and a copy scrolled to column 2.
    book->viewOptions().showColHeading = true;
    book->viewOptions().showRowHeading = true;
    book->SetColText(1, "No.");
    book->SetColText(2, "L  A  S  T    N  A  M  E");
    book->SetColumnWidthOf(2, 256 * 24);
    book->SetHdrSelection(true, true, true);
    book->SetHAlign(3);
    book->SetFontBold(true);
    book->SetFontColor(sheet::kWhite);
    book->SetPattern(1, sheet::kBlack, sheet::kBlack);
    book->SetTextSRC(1, 1, 1, "Centred title across three");
    book->SetSelection(1, 1, 1, 3);
    book->SetHAlign(7);
    book->SetFontBold(true);
    book->SetTextSRC(1, 2, 1, "Long text that overflows");
    book->SetNumberSRC(1, 3, 1, 1234.5);
    book->SetSelection(3, 1, 3, 1);
    book->SetNumberFormat("0.00");
    book->SetNumberSRC(1, 3, 3, 123456789012.0);
    book->SetSelection(4, 1, 5, 2);
    book->SetMergeCells(true);
    book->SetPattern(1, sheet::bgr(160, 224, 224), sheet::bgr(160, 224, 224));
    book->SetBorder(2, -1, -1, -1, -1, sheet::kBlack);
    book->SetTextSRC(1, 4, 1, "Merged");
    book->SetSelection(7, 2, 9, 3);
    book->SetBorder(1, 1, 1, 1, 1, sheet::bgr(0, 0, 255));
    book->SetActiveCell(7, 2);
    book->SetSelection(7, 2, 9, 3);
    int b = book->ObjCreate(sheet::ObjectType::Button, 4, 7, 5, 8);
    book->SetObjectText(b, "Load-->");
    QApplication::processEvents();
    view->grab().save(out);
    book->SetLeftCol(2);
    QApplication::processEvents();
    // The scrolled picture takes the same name with "-scrolled" before ".png".
    view->grab().save(QString(out).replace(".png", "-scrolled.png"));
}

} // namespace
