// The Tab walk over a small window: it names what Tab reaches, leaves a grid that keeps Tab
// with Ctrl+Tab, and names the controls it never reaches.
#include "tab_order.h"

#include "sheet/book.h"
#include "sheet/view/sheet_view.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <ostream>

// Lets gtest print a QStringList in a failed expectation as its items quoted and joined by commas,
// e.g. "spin", "grid", "ok", instead of as raw bytes.
inline void PrintTo(const QStringList& texts, std::ostream* os) {
    *os << '"' << texts.join(QStringLiteral("\", \"")).toStdString() << '"';
}

namespace {

using taborder::Names;

// A dialog laid out top to bottom as spin box, sheet grid, a button that takes no focus, a hidden
// button, a disabled button and "ok". Every control is a child of the window, so Qt deletes them
// with it.
class TabOrderTest : public ::testing::Test {
protected:
    // The order of the add calls is the layout order that the walks below expect. Focus starts on
    // the spin box.
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        spin = add<QSpinBox>(layout, "spin");
        grid = new sheet::SheetView(book, &window);
        grid->setObjectName("grid");
        layout->addWidget(grid);
        unreachable = add<QPushButton>(layout, "unreachable");
        unreachable->setFocusPolicy(Qt::NoFocus);
        // The hidden and the disabled buttons are not kept: the tests expect them in neither
        // InputWidgets nor Unreached.
        add<QPushButton>(layout, "hidden")->hide();
        add<QPushButton>(layout, "disabled")->setEnabled(false);
        ok = add<QPushButton>(layout, "ok");
        window.show();
        // Key and focus events only act on an active window, and an ASSERT here ends SetUp before
        // the focus is set.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        spin->setFocus();
    }
    template <class W> W* add(QVBoxLayout* layout, const char* name) {
        auto* w = new W(&window);
        w->setObjectName(name);
        layout->addWidget(w);
        return w;
    }

    // Declared before window, so it is destroyed after it: the grid, a child of window, never
    // outlives the book it shows.
    sheet::Book book;
    QDialog window;
    QSpinBox* spin = nullptr;
    sheet::SheetView* grid = nullptr;
    QPushButton* unreachable = nullptr;
    QPushButton* ok = nullptr;
};

// "unreachable" counts as a control even though its NoFocus policy keeps Tab off it. "hidden" and
// "disabled" do not count.
TEST_F(TabOrderTest, InputWidgetsAreTheVisibleEnabledControlsOnce) {
    // The spin box's own text field and the grid's scroll bars are not counted apart.
    EXPECT_EQ(Names(taborder::InputWidgets(&window)),
              QStringList({"spin", "grid", "unreachable", "ok"}));
}

TEST_F(TabOrderTest, WalksBothWaysAndLeavesAGridThatKeepsTabWithCtrlTab) {
    struct Case {
        bool backwards;
        QStringList order;
    };
    // Backwards from the spin box, Shift+Tab wraps to "ok" first and reaches the grid last.
    const Case cases[] = {{false, {"spin", "grid", "ok"}}, {true, {"spin", "ok", "grid"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.backwards ? "Shift+Tab" : "Tab");
        spin->setFocus();
        // Saved so the grid's cursor can be checked and put back after the walk.
        const int row = book.Row(), col = book.Col();
        const taborder::Walk walk = taborder::WalkTabOrder(&window, c.backwards);
        EXPECT_EQ(Names(walk.reached), c.order);
        EXPECT_EQ(Names(walk.leftWithCtrlTab), QStringList{"grid"});
        EXPECT_TRUE(walk.backToStart);
        EXPECT_EQ(Names(taborder::Unreached(&window, walk)), QStringList{"unreachable"});
        // The Tab the grid kept moved its cursor a cell; nothing else moved it.
        EXPECT_EQ(book.Row(), row);
        // Forwards, the one Tab the grid kept moves the cursor one column. Backwards, the cursor
        // ends where it began.
        EXPECT_EQ(book.Col(), col + (c.backwards ? 0 : 1));
        // Puts the cursor back so the second case starts from the same cell.
        book.SetActiveCell(row, col);
    }
}

TEST_F(TabOrderTest, AGridThatGivesTabOnIsLeftWithTab) {
    // With Tab navigation off, the grid passes Tab on, so nothing is left with Ctrl+Tab.
    grid->setTabKeyNavigation(false);
    const taborder::Walk walk = taborder::WalkTabOrder(&window);
    EXPECT_EQ(Names(walk.reached), QStringList({"spin", "grid", "ok"}));
    EXPECT_TRUE(walk.leftWithCtrlTab.isEmpty());
    EXPECT_TRUE(walk.backToStart);
}

TEST_F(TabOrderTest, AWalkWithoutAFocusBeginsWhereTheFirstTabLands) {
    spin->clearFocus();
    ASSERT_EQ(taborder::FocusedControl(&window), nullptr);
    const taborder::Walk walk = taborder::WalkTabOrder(&window);
    ASSERT_FALSE(walk.reached.isEmpty());
    // The same three stops as a walk from the spin box: spin, grid and ok.
    EXPECT_EQ(walk.reached.size(), 3);
    EXPECT_TRUE(walk.backToStart);
}

} // namespace
