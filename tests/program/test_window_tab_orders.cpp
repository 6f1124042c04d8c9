// Tab reaches every control a user changes, window by window, and the keys of those controls
// act as their clicks do; Escape in a grid is the window's Escape.
#include "program_fixture.h"
#include "tab_order.h"
#include "window_drivers.h"

#include "crew/register/crew_db_window.h"
#include "lib/messages.h"
#include "sheet/book.h"
#include "sheet/view/sheet_view.h"
#include "shell/program_state.h"
#include "shell/window_registry.h"
#include "workhours/book_layout.h"
#include "workhours/crew_pages/crew_list_page.h"
#include "workhours/input_table/tbl_work_hours.h"
#include "workhours/viewer/view_crew_work.h"

#include <QApplication>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <functional>

namespace programtest {
namespace {

using shell::ProgramWindow;
using shell::state;

// Opens a window as the main window does and acts on it once it takes input.
void WithWindow(ProgramWindow window, QWidget* owner, std::function<void(QWidget&)> user) {
    bool shown = false;
    whenShown<QWidget>(
        [&](QWidget& w) {
            shown = true;
            user(w);
        },
        [](QWidget& w) { return QApplication::activeModalWidget() == &w; });
    ASSERT_TRUE(shell::OpenProgramWindow(window, owner));
    EXPECT_TRUE(shown);
}

// Under a real screen (xvfb-run with QT_QPA_PLATFORM=xcb), TAB_ORDER_SHOTS names a folder that
// gets a picture of the screen as each window stands after its walk.
void ShotIfAsked(const QString& name) {
    const QString folder = qEnvironmentVariable("TAB_ORDER_SHOTS");
    if (folder.isEmpty())
        return;
    QTest::qWait(300);
    QProcess::execute(QStringLiteral("import"),
                      {QStringLiteral("-window"), QStringLiteral("root"),
                       folder + u'/' + QString(name).replace(u' ', u'_').remove(u',') + ".png"});
}

// Of the controls Tab never reached, those a user changes: a grid that takes no focus only
// shows (the input table's header and status strips), and an option of a group is reached
// with the group (Tab reaches its chosen option, the arrows choose another).
QList<QWidget*> Changeable(QList<QWidget*> unreached, const taborder::Walk& walk) {
    unreached.removeIf([&walk](QWidget* w) {
        if (qobject_cast<sheet::SheetView*>(w))
            return w->focusPolicy() == Qt::NoFocus;
        auto* option = qobject_cast<QRadioButton*>(w);
        if (!option || !option->autoExclusive())
            return false;
        for (QWidget* reached : walk.reached) {
            auto* other = qobject_cast<QRadioButton*>(reached);
            if (other && other->autoExclusive() && other->parentWidget() == w->parentWidget())
                return true;
        }
        return false;
    });
    return unreached;
}

void Key(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, mods);
}

class TabOrder : public ProgramTest {
protected:
    // His March recorded and saved, so that the viewer has a table to show.
    void recordMarch() {
        whenShown<workhours::TblWorkHours>([](workhours::TblWorkHours& w) {
            ChooseFromCrewList(*w.crewPage(), 1);
            FillWholeMonth(w, InputDayRow(w, 3, 1), 4, 1);
            lib::MessageScript boxes;
            PressButton(w, "cmdMenu");
        });
        toolbar(2);
    }
};

struct WindowState {
    const char* name;
    ProgramWindow window;
    // Brings the window to the state looked at; empty: as it opens.
    std::function<void(QWidget&)> prepare;
};

TEST_F(TabOrder, TabReachesEveryControlAUserChanges) {
    registerOne();
    recordMarch();
    const auto crewChosen = [](QWidget& w) {
        if (auto* input = dynamic_cast<workhours::TblWorkHours*>(&w))
            ChooseFromCrewList(*input->crewPage(), 1);
        else if (auto* viewer = dynamic_cast<workhours::viewer::ViewCrewWork*>(&w))
            ChooseFromCrewList(*viewer->crewListPage(), 1);
    };
    const WindowState windows[] = {
        {"export", ProgramWindow::Export, {}},
        {"delete", ProgramWindow::Delete, {}},
        {"import", ProgramWindow::Import, {}},
        {"backup and restore", ProgramWindow::ZipBkupFiles, {}},
        {"vessel information", ProgramWindow::CrewInfo, {}},
        {"crew register", ProgramWindow::f1CrewDB, {}},
        {"crew register, a new member's line", ProgramWindow::f1CrewDB,
         [](QWidget& w) { dynamic_cast<crew::f1CrewDB&>(w).cmdBtns(0)->click(); }},
        {"input table, crew list", ProgramWindow::TblWorkHours, {}},
        {"input table, a member's month", ProgramWindow::TblWorkHours, crewChosen},
        {"viewer, crew list", ProgramWindow::ViewCrewWork, {}},
        {"viewer, a member's month", ProgramWindow::ViewCrewWork, crewChosen},
    };
    for (const WindowState& c : windows) {
        SCOPED_TRACE(c.name);
        lib::MessageScript boxes; // any question on the way: Enter
        WithWindow(c.window, main.get(), [&](QWidget& w) {
            if (c.prepare)
                c.prepare(w);
            const taborder::Walk walk = taborder::WalkTabOrder(&w);
            EXPECT_TRUE(walk.backToStart) << taborder::Names(walk.reached).join(", ").toStdString();
            EXPECT_GT(walk.reached.size(), 1);
            EXPECT_EQ(taborder::Names(Changeable(taborder::Unreached(&w, walk), walk)),
                      QStringList());
            ShotIfAsked(QString::fromLatin1(c.name));
            // Leaving a member's month first, as the window's own exit asks.
            if (auto* input = dynamic_cast<workhours::TblWorkHours*>(&w);
                input && input->table().TablePageShown)
                PressButton(*input, "cmdMenu");
        });
    }
}

// The first choice of the export and delete windows comes round by Tab after Close, and Space
// on it lists its files.
TEST_F(TabOrder, TheFirstFileKindIsChosenByTabAndSpace) {
    registerOne();
    recordMarch();
    for (ProgramWindow window : {ProgramWindow::Export, ProgramWindow::Delete}) {
        lib::MessageScript boxes;
        WithWindow(window, main.get(), [](QWidget& w) {
            auto* close = w.findChild<QPushButton*>("cmdExit");
            auto* first = w.findChild<QRadioButton*>("optOpenFile0");
            auto* list = w.findChild<QListWidget*>("List1");
            ASSERT_TRUE(close && first && list);
            close->setFocus(Qt::TabFocusReason);
            for (int i = 0; i < 10 && !first->hasFocus(); ++i)
                Key(Qt::Key_Tab);
            ASSERT_TRUE(first->hasFocus());
            Key(Qt::Key_Space);
            EXPECT_TRUE(first->isChecked());
            ASSERT_EQ(list->count(), 1);
            EXPECT_TRUE(list->item(0)->text().endsWith(".c01"))
                << list->item(0)->text().toStdString();
        });
    }
}

// The input table's buttons: Tab reaches them from the month spinner and Space presses them; a
// typed month is taken whole and the spinner keeps the keyboard.
TEST_F(TabOrder, TheInputTableButtonsAndSpinnersByKeys) {
    registerOne();
    whenShown<workhours::TblWorkHours>([](workhours::TblWorkHours& w) {
        ChooseFromCrewList(*w.crewPage(), 1);
        ASSERT_TRUE(w.table().TablePageShown);
        QSpinBox* months = w.monthSpin();
        Key(Qt::Key_O, Qt::AltModifier);
        ASSERT_TRUE(months->hasFocus());
        // "11" typed over the month: November, not January on the way.
        months->selectAll();
        lib::MessageScript boxes;
        Key(Qt::Key_1);
        Key(Qt::Key_1);
        EXPECT_EQ(state().CurMonth, 3);
        Key(Qt::Key_Return);
        EXPECT_EQ(state().CurMonth, 11);
        EXPECT_EQ(months->value(), 11);
        EXPECT_TRUE(months->hasFocus());
        Key(Qt::Key_Down);
        EXPECT_EQ(state().CurMonth, 10);
        EXPECT_TRUE(months->hasFocus());

        // Clear Current Month, then Calendar, by Tab and Space.
        Key(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), w.button("cmdClear"));
        Key(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), w.button("cmdCalendar"));
        bool calendar = false;
        whenShown<QDialog>([&](QDialog&) { calendar = true; },
                           [&w](QDialog& d) { return &d != &w; });
        Key(Qt::Key_Space);
        EXPECT_TRUE(calendar);
        PressButton(w, "cmdMenu");
    });
    toolbar(2);
}

// Escape in the input table's grid: while a cell is edited it gives the entry up; otherwise it
// is the window's Escape, which leaves the window.
TEST_F(TabOrder, EscapeInTheInputGridCancelsAnEntryThenLeaves) {
    registerOne();
    bool stillOpenAfterCancel = false, closedByEscape = false;
    whenShown<workhours::TblWorkHours>([&](workhours::TblWorkHours& w) {
        ChooseFromCrewList(*w.crewPage(), 1);
        sheet::Book& f1 = w.table().f1;
        // A dayman's month, saved and loaded again: nothing is left to save.
        FillWholeMonth(w, InputDayRow(w, state().CurMonth, 1), 4, 1);
        {
            lib::MessageScript boxes;
            PressButton(w, "cmdMenu");
        }
        ChooseFromCrewList(*w.crewPage(), 1);
        const int row = InputDayRow(w, state().CurMonth, 5);
        const int cell = workhours::col::FirstHalfHour + 4; // 02:00
        w.grid()->setFocus();
        f1.SetActiveCell(row, cell);
        QTest::keyClicks(w.grid(), "x");
        ASSERT_TRUE(w.grid()->isEditing());
        Key(Qt::Key_Escape);
        EXPECT_FALSE(w.grid()->isEditing());
        EXPECT_TRUE(f1.TextSRC(1, row, cell).isEmpty());
        stillOpenAfterCancel = w.isVisible() && w.grid()->hasFocus();
        Key(Qt::Key_Escape);
        closedByEscape = !w.isVisible();
    });
    toolbar(2);
    EXPECT_TRUE(stillOpenAfterCancel);
    EXPECT_TRUE(closedByEscape);
}

// Ctrl+Tab leaves a grid while a cell is being typed into: the entry ends on its own cell and
// nowhere else, in the input table (with its hours counted) and in the register's edit line.
TEST_F(TabOrder, CtrlTabEndsAnOpenEntryOnItsOwnCell) {
    registerOne();
    whenShown<workhours::TblWorkHours>([](workhours::TblWorkHours& w) {
        ChooseFromCrewList(*w.crewPage(), 1);
        sheet::Book& f1 = w.table().f1;
        const int month = state().CurMonth;
        FillWholeMonth(w, InputDayRow(w, month, 1), 4, 1); // a dayman's month
        const int day16 = InputDayRow(w, month, 16);
        const int twoOClock = workhours::col::FirstHalfHour + 4;
        const double worked = f1.NumberSRC(1, day16, workhours::col::WorkHrs);
        w.grid()->setFocus();
        f1.SetActiveCell(day16, twoOClock);
        QTest::keyClick(w.grid(), 'x');
        ASSERT_TRUE(w.grid()->isEditing());
        Key(Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_FALSE(w.grid()->isEditing());
        EXPECT_FALSE(w.grid()->hasFocus());
        EXPECT_EQ(f1.Row(), day16);
        EXPECT_EQ(f1.Col(), twoOClock);
        EXPECT_EQ(f1.TextSRC(1, day16, twoOClock).toUpper(), "X");
        EXPECT_EQ(f1.NumberSRC(1, day16, workhours::col::WorkHrs), worked + 0.5);
        for (int day = 1; day <= 31; ++day)
            for (const int c : {twoOClock - 1, twoOClock, twoOClock + 1})
                if (InputDayRow(w, month, day) != day16 || c != twoOClock) {
                    EXPECT_TRUE(f1.TextSRC(1, InputDayRow(w, month, day), c).isEmpty())
                        << "day " << day << " column " << c;
                }
        lib::MessageScript boxes; // leaving: keep the month
        PressButton(w, "cmdMenu");
    });
    toolbar(2);

    whenShown<crew::f1CrewDB>([](crew::f1CrewDB& w) {
        Key(Qt::Key_N, Qt::AltModifier);
        QTest::qWait(250); // the button's Alt key presses it as the mouse would
        ASSERT_TRUE(w.f2()->hasFocus());
        sheet::Book& line = w.f2()->book();
        ASSERT_EQ(line.Col(), 1);
        for (const char ch : std::string("baker"))
            QTest::keyClick(QApplication::focusWidget(), ch); // the entry takes the keys
        ASSERT_TRUE(w.f2()->isEditing());
        Key(Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_FALSE(w.f2()->isEditing());
        EXPECT_FALSE(w.f2()->hasFocus());
        EXPECT_EQ(line.Col(), 1);
        EXPECT_EQ(line.TextSRC(1, 1, 1).toLower(), "baker");
        for (int c = 2; c <= 6; ++c)
            EXPECT_TRUE(line.TextSRC(1, 1, c).isEmpty()) << "column " << c;
        lib::MessageScript boxes; // any question: Enter
        w.cmdExit()->click();
    });
    toolbar(1);
}

// Return presses the button that has the focus and no other: on an option it presses nothing (no
// window keeps a default button), on Close it closes.
TEST_F(TabOrder, ReturnPressesOnlyTheFocusedButton) {
    registerOne();
    const struct {
        ProgramWindow window;
        const char* control; // where Return is pressed first
    } cases[] = {
        {ProgramWindow::Export, "optOpenFile0"},
        {ProgramWindow::Delete, "optOpenFile0"},
        {ProgramWindow::TblWorkHours, "optOpa90_1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        bool closedByReturn = false;
        WithWindow(c.window, main.get(), [&](QWidget& w) {
            QStringList pressed;
            for (QPushButton* button : w.findChildren<QPushButton*>())
                QObject::connect(button, &QPushButton::clicked, &w,
                                 [&pressed, button] { pressed << button->objectName(); });
            auto* control = w.findChild<QWidget*>(c.control);
            ASSERT_NE(control, nullptr);
            control->setFocus(Qt::TabFocusReason);
            lib::MessageScript boxes; // any question: Enter
            Key(Qt::Key_Return);
            EXPECT_TRUE(pressed.isEmpty()) << pressed.join(", ").toStdString();
            ASSERT_TRUE(w.isVisible());
            QPushButton* close = nullptr;
            for (QPushButton* button : w.findChildren<QPushButton*>("cmdExit"))
                if (button->isVisible())
                    close = button;
            ASSERT_NE(close, nullptr);
            close->setFocus(Qt::TabFocusReason);
            Key(Qt::Key_Return);
            closedByReturn = !w.isVisible();
        });
        EXPECT_TRUE(closedByReturn);
    }
}

} // namespace
} // namespace programtest
