/*
 * Tests the guide dialog that the register window's Help button opens. The fixture helper starts a
 * 5 ms timer before clicking Help, and the timer's callback runs the test's checks once the guide
 * is the active, visible modal widget. The first test checks the guide's frame, its read-only
 * sheet and a return to an unchanged register window. The second test checks that the smallest
 * size and the layout hold when the guide is resized.
 */
#include "register_fixture.h"

#include "crew/register/crew_help.h"
#include "sheet/view/cell_painter.h"
#include "shell/program_state.h"

#include <QCheckBox>
#include <QFontMetricsF>
#include <QTimer>

#include <functional>

namespace {

using namespace crewtest;

class RegisterGuide : public RegisterWindowTest {
protected:
    // Presses Help in the register window and hands the guide to look once it is up; the
    // guide must be closed by look. True when the guide came up.
    bool withGuide(const std::function<void(crew::Help&)>& look) {
        // seen and look are captured by reference, so they must outlive every tick of the timer;
        // both live until this function returns.
        bool seen = false;
        QTimer poll;
        poll.setInterval(5);
        // Ticks that come before the guide is shown find no visible Help and return, so the checks
        // start only once the guide is up.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* guide = qobject_cast<crew::Help*>(QApplication::activeModalWidget());
            if (!guide || !guide->isVisible())
                return;
            // The timer is stopped first so look runs only once: the clicks and keys inside look
            // process events, and the timer would fire again during them.
            poll.stop();
            seen = true;
            look(*guide);
            // Rejecting a guide that look left open ends its modal loop, so the Help click can
            // return and the test cannot hang.
            if (guide->isVisible()) {
                ADD_FAILURE() << "the guide stayed open";
                guide->reject();
            }
        });
        // The timer starts before the click because the click does not return while the guide is
        // up; only the timer can reach the guide then.
        poll.start();
        QTest::mouseClick(window->cmdHelp(), Qt::LeftButton);
        return seen;
    }
};

TEST_F(RegisterGuide, HelpShowsTheGuideOverTheRegisterWindow) {
    open();
    EXPECT_EQ(window->cmdHelp()->text(), "&Help..");
    EXPECT_EQ(window->cmdHelp()->toolTip(), "Click to\nRead Help Instructions");
    const bool seen = withGuide([&](crew::Help& guide) {
        EXPECT_EQ(guide.windowTitle(), "");
        EXPECT_TRUE(guide.windowFlags().testFlag(Qt::Tool));
        EXPECT_FALSE(guide.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(guide.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(guide.minimumSize(), QSize(614, 576)); // 9210 x 8640 twips
        // The allowed offset is the sum of the x and y distances: an offset of (3, 4) gives 7 and
        // passes.
        const QPoint offset = guide.frameGeometry().center() - window->frameGeometry().center();
        EXPECT_LE(offset.manhattanLength(), 8) << "the guide is not centred over the window";
        EXPECT_EQ(guide.findChild<QWidget*>("vsBtm")->palette().color(QPalette::Window),
                  QColor(220, 220, 240));
        EXPECT_EQ(guide.cmdExit()->text(), "");
        EXPECT_FALSE(guide.cmdExit()->icon().isNull());
        EXPECT_EQ(guide.cmdExit()->toolTip(), "Click to\nExit to Crew Menu");

        // The guide as designed, from its top row.
        const sheet::Book& book = guide.book();
        EXPECT_EQ(book.TopRow(), 1);
        EXPECT_EQ(book.LeftCol(), 1);
        EXPECT_EQ(book.Row(), 1);
        EXPECT_EQ(book.Col(), 2);
        EXPECT_EQ(book.MaxRow(), 37);
        EXPECT_EQ(book.MaxCol(), 14);
        const struct {
            int row, col;
            const char* text;
        } exact[] = {
            {1, 1, " CREATE CREW LIST ( DATA TABLE )"},
            {2, 2, "- In this Table is where you will Create/Modify/Delete your Crew member(s) ."},
            {4, 1, "USER'S GUIDE"},
            {6, 1, "Adding a New Crew :"},
            {15, 2,
             "8. Attention : ( in order a Crew Record is completed )  the lat column [ TYPED "
             "DATA ] must be ' OK '"},
            {17, 1, "Editing an Existing Crew:"},
            {25, 1, "Deleting an Existing Crew:"},
            {33, 1, "Close:"},
            {36, 2,
             "2. Before EXIT a message will appear if one or more record(s) is not completed."},
        };
        // Whole texts are compared, so leading spaces and doubled spaces inside them count.
        for (const auto& cell : exact)
            EXPECT_EQ(book.TextSRC(1, cell.row, cell.col), cell.text) << "row " << cell.row;
        // Each separator row must have type 0 in every column up to MaxCol, 14.
        for (int row : {3, 5, 16, 24, 32, 37})
            for (int col = 1; col <= 14; ++col)
                EXPECT_EQ(book.TypeSRC(1, row, col), 0) << "row " << row << " col " << col;
        // The steps, numbered as they stand: deleting skips step 2.
        const std::pair<int, const char*> steps[] = {
            {8, "1."},  {9, "2."},  {10, "3."}, {11, "4."}, {12, "5."}, {13, "6."},
            {14, "7."}, {19, "1."}, {20, "2."}, {21, "3."}, {22, "4."}, {23, "5."},
            {27, "1."}, {28, "3."}, {29, "4."}, {30, "5."}, {31, "6."}, {35, "1."},
        };
        // Only the number at the start of each step is checked. For example, row 28 must begin
        // with "3." because the deleting steps have no step 2.
        for (const auto& [row, number] : steps)
            EXPECT_TRUE(book.TextSRC(1, row, 2).startsWith(number)) << "row " << row;
        for (int row : {7, 18, 26, 34})
            EXPECT_TRUE(book.TextSRC(1, row, 2).startsWith("- ")) << "row " << row;
        EXPECT_EQ(book.TextSRC(1, 12, 5), "OR");
        EXPECT_FALSE(book.TextSRC(1, 12, 7).isEmpty());
        // The two pictures of the watchkeeping box: ticked in column 4, unticked in column 6.
        ASSERT_EQ(book.ObjectCount(), 2);
        // Embedded objects are numbered from 1 to ObjectCount, which is 2 here.
        for (int n = 1; n <= 2; ++n) {
            EXPECT_EQ(book.ObjectText(n), "CheckBox 1");
            // The caption shows whole beside the box.
            const auto* box = qobject_cast<QCheckBox*>(guide.f1()->objectControl(n));
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text(), "CheckBox 1");
            // A width at least as large as sizeHint means the caption "CheckBox 1" is not clipped.
            EXPECT_GE(box->width(), box->sizeHint().width());
        }
        // Step 5 ends inside the sheet, after the boxes.
        const QWidget* screen = guide.f1()->viewport();
        // The font is built at scale 1.0 against the viewport, so the measured width matches how
        // cell (12, 7) is drawn. The cell's left edge plus the text's advance must not pass the
        // viewport's width.
        const QFont stepFont = sheet::cellFont(book.CellStyle(1, 12, 7).font, 1.0, screen);
        EXPECT_LE(guide.f1()->cellRect(12, 7).left() +
                      QFontMetricsF(stepFont, screen).horizontalAdvance(book.TextSRC(1, 12, 7)),
                  screen->width());
        EXPECT_EQ(book.ObjectValue(1), 1);
        EXPECT_EQ(book.ObjectValue(2), 0);

        // Clicking and typing into the sheet changes nothing.
        EXPECT_FALSE(guide.f1()->isEnabled());
        sheet::SheetView* sheet = guide.f1();
        QTest::mouseClick(sheet->viewport(), Qt::LeftButton, {}, sheet->cellRect(8, 2).center());
        QTest::keyClicks(sheet, "xyz");
        QTest::keyClick(sheet, Qt::Key_Delete);
        EXPECT_EQ(book.Row(), 1);
        EXPECT_EQ(book.Col(), 2);
        EXPECT_TRUE(book.TextSRC(1, 8, 2).startsWith("1. "));
        EXPECT_EQ(book.ObjectValue(2), 0);

        // Exit hides the guide, so the helper's check after look finds it closed.
        QTest::mouseClick(guide.cmdExit(), Qt::LeftButton);
        EXPECT_FALSE(guide.isVisible());
    });
    EXPECT_TRUE(seen) << "Help opened no guide";
    // Back in the register window, nothing changed.
    EXPECT_TRUE(window->isVisible());
    // Viewing the guide must not mark any register data as changed.
    EXPECT_EQ(shell::state().DataChanged, 0);
    EXPECT_TRUE(window->cmdBtns(0)->isVisible());
}

TEST_F(RegisterGuide, ResizingKeepsTheSmallestSizeAndTheButtonUnderTheSheet) {
    open();
    const bool seen = withGuide([&](crew::Help& guide) {
        // 300 x 200 is below the minimum of 614 x 576, so the size is raised to the minimum. 900 x
        // 700 is kept as asked.
        for (const QSize& asked : {QSize(300, 200), QSize(900, 700)}) {
            guide.resize(asked);
            EXPECT_EQ(guide.size(), asked.expandedTo(guide.minimumSize()));
            const QRect sheet = guide.f1()->geometry();
            const QRect button = guide.cmdExit()->geometry();
            // The sheet keeps an 8-pixel margin on the left, top and right, so its width is the
            // guide's width minus 16.
            EXPECT_EQ(sheet.topLeft(), QPoint(8, 8));
            EXPECT_EQ(sheet.width(), guide.width() - 16);
            EXPECT_LE(std::abs(button.center().x() - sheet.center().x()), 8);
            EXPECT_GT(button.top(), sheet.bottom());
            EXPECT_LE(button.bottom(), guide.height());
            EXPECT_EQ(guide.book().TopRow(), 1);
        }
        guide.close(); // the title bar's close asks nothing
        EXPECT_FALSE(guide.isVisible());
    });
    EXPECT_TRUE(seen) << "Help opened no guide";
    EXPECT_TRUE(window->isVisible());
}

} // namespace
