// The program through its keys alone: every window's Alt keys name one control each, an open
// entry in the input table lands on its own day whatever key moves the cursor, and a new crew
// member is entered, recorded and reported with key presses only (windows opened through the
// main window's menus, as a user opens them with Alt and the menu letters).
#include "program_fixture.h"
#include "typed_keys.h"
#include "window_drivers.h"

#include "crew/department/crew_dept.h"
#include "crew/register/crew_db_window.h"
#include "crew/vessel_info/crew_info.h"
#include "lib/date_picker.h"
#include "lib/locale_info.h"
#include "lib/messages.h"
#include "reports/monthly_record/print_work_rpt.h"
#include "reports/nonconformance/qwrk_errors.h"
#include "sheet/book.h"
#include "sheet/view/sheet_view.h"
#include "shell/program_state.h"
#include "shell/window_registry.h"
#include "tools/calculator/calculator.h"
#include "workhours/book_layout.h"
#include "workhours/crew_pages/crew_list_page.h"
#include "workhours/input_table/tbl_work_hours.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace programtest {
namespace {

using shell::MainMenu;
using shell::ProgramWindow;
using shell::state;
namespace col = workhours::col;

// The Alt keys of a window's controls that would show with it (disabled ones too: they are
// enabled in some state), as "Alt+S: text", with the keys taken twice.
QStringList DuplicateMnemonics(QWidget& window, const QString& where) {
    QMap<QString, QStringList> owners;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&window) || qobject_cast<QMenu*>(w))
            continue;
        QString text;
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            text = button->text();
        else if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy())
            text = label->text();
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            text = group->title();
        const QKeySequence key = QKeySequence::mnemonic(text);
        if (!key.isEmpty())
            owners[key.toString()] << text.trimmed();
    }
    QStringList faults;
    for (auto it = owners.cbegin(); it != owners.cend(); ++it)
        if (it->size() > 1)
            faults << QStringLiteral("%1 %2: %3").arg(where, it.key(), it->join(" / "));
    return faults;
}

// The same for the entries of a menu (and its submenus).
QStringList DuplicateMenuMnemonics(QMenu& menu, const QString& where) {
    QMap<QString, QStringList> owners;
    QStringList faults;
    for (QAction* action : menu.actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        const QKeySequence key = QKeySequence::mnemonic(action->text());
        if (!key.isEmpty())
            owners[key.toString()] << action->text();
        if (action->menu())
            faults << DuplicateMenuMnemonics(*action->menu(), where + " > " + action->text());
    }
    for (auto it = owners.cbegin(); it != owners.cend(); ++it)
        if (it->size() > 1)
            faults << QStringLiteral("%1 %2: %3").arg(where, it.key(), it->join(" / "));
    return faults;
}

// Key presses to whatever has the keyboard focus, as a user types them.
void Type(const QString& text) {
    for (QChar ch : text) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "typing " << text.toStdString();
        QTest::keyClick(focus, ch.toLatin1());
    }
}
void Press(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
    QWidget* popup = QApplication::activePopupWidget();
    // Keys go to the focus, or to the active window where nothing has it.
    QWidget* focus = popup && popup->focusWidget() ? popup->focusWidget()
                     : popup                       ? popup
                     : QApplication::focusWidget() ? QApplication::focusWidget()
                                                   : QApplication::activeWindow();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, mods);
    // A button's Alt key presses it as the mouse would, down for a moment then up.
    if (mods & Qt::AltModifier)
        QTest::qWait(250);
}

class KeyboardOnly : public ProgramTest {};

TEST_F(KeyboardOnly, EveryWindowGivesEachAltKeyToOneControl) {
    registerOne();
    QStringList faults;
    for (QAction* menu : main->menuBar()->actions())
        if (menu->menu())
            faults << DuplicateMenuMnemonics(*menu->menu(), "main menu " + menu->text());
    faults << DuplicateMnemonics(*main, "main window");

    const auto& windows = programtest::kEveryProgramWindow;
    int looked = 0;
    for (ProgramWindow window : windows) {
        lib::MessageScript boxes; // any question: Enter
        whenShown<QWidget>(
            [&](QWidget& w) {
                ++looked;
                const QString name = w.objectName();
                faults << DuplicateMnemonics(w, name);
                // The windows with a crew list and a second page: that page too.
                if (auto* input = dynamic_cast<workhours::TblWorkHours*>(&w)) {
                    ChooseFromCrewList(*input->crewPage(), 1);
                    faults << DuplicateMnemonics(w, name + " table");
                    // Leaving the table may ask about the month or warn: Enter.
                    PressButton(*input, "cmdMenu");
                }
            },
            [](QWidget& w) { return QApplication::activeModalWidget() == &w; });
        ASSERT_TRUE(shell::OpenProgramWindow(window, main.get()));
    }
    EXPECT_EQ(looked, int(std::size(windows)));
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

// In the input table an entry ends on its own day before any key or button moves the cursor
// or acts: "pq", Page Down, "r" leaves "Pq" on the day and the "r" where the cursor went; an
// "x" then Page Down and Return marks one day.
TEST_F(KeyboardOnly, AnEntryInTheInputTableLandsOnItsOwnDay) {
    registerOne();
    whenShown<workhours::TblWorkHours>([](workhours::TblWorkHours& w) {
        ChooseFromCrewList(*w.crewPage(), 1);
        ASSERT_TRUE(w.table().TablePageShown);
        sheet::Book& f1 = w.table().f1;
        sheet::SheetView* grid = w.grid();
        const int month = state().CurMonth;
        FillWholeMonth(w, InputDayRow(w, month, 1), 4, 1); // a dayman's month
        const int day6 = InputDayRow(w, month, 6);
        grid->setFocus();
        f1.SetActiveCell(day6, col::DayRemarks);
        Type("pq");
        ASSERT_TRUE(grid->isEditing());
        Press(Qt::Key_PageDown);
        EXPECT_FALSE(grid->isEditing());
        const int landed = f1.Row();
        EXPECT_GT(landed, day6);
        Type("r");
        Press(Qt::Key_Return);
        EXPECT_EQ(f1.TextSRC(1, day6, col::DayRemarks).toLower(), "pq");
        EXPECT_EQ(f1.TextSRC(1, landed, col::DayRemarks).toLower(), "r");
        for (int day = 1; day <= 31; ++day) {
            const int row = InputDayRow(w, month, day);
            if (row != day6 && row != landed) {
                EXPECT_TRUE(f1.TextSRC(1, row, col::DayRemarks).isEmpty()) << day;
            }
        }

        // An x at 02:00 on the 10th, then Page Down and Return; in an F2 edit alike.
        const int twoOClock = col::FirstHalfHour + 4;
        for (const bool f2 : {false, true}) {
            SCOPED_TRACE(f2 ? "F2" : "typed");
            const int day10 = InputDayRow(w, month, f2 ? 3 : 10);
            f1.SetActiveCell(day10, twoOClock);
            const double worked = f1.NumberSRC(1, day10, col::WorkHrs);
            ASSERT_TRUE(f1.TextSRC(1, day10, twoOClock).isEmpty());
            if (f2)
                Press(Qt::Key_F2);
            Type("x");
            ASSERT_TRUE(grid->isEditing());
            Press(Qt::Key_PageDown);
            const int below = f1.Row();
            EXPECT_GT(below, day10);
            const double workedBelow = f1.NumberSRC(1, below, col::WorkHrs);
            Press(Qt::Key_Return);
            EXPECT_EQ(f1.TextSRC(1, day10, twoOClock).toUpper(), "X");
            EXPECT_EQ(f1.NumberSRC(1, day10, col::WorkHrs), worked + 0.5);
            EXPECT_TRUE(f1.TextSRC(1, below, twoOClock).isEmpty());
            EXPECT_EQ(f1.NumberSRC(1, below, col::WorkHrs), workedBelow);
        }

        // A move the window makes itself ends an open entry on its own cell too.
        const int day12 = InputDayRow(w, month, 12);
        f1.SetActiveCell(day12, twoOClock);
        Type("x");
        ASSERT_TRUE(grid->isEditing());
        {
            lib::MessageScript boxes;
            f1.SetActiveCell(InputDayRow(w, month, 20), twoOClock);
        }
        EXPECT_FALSE(grid->isEditing());
        EXPECT_EQ(f1.TextSRC(1, day12, twoOClock).toUpper(), "X");
        EXPECT_TRUE(f1.TextSRC(1, InputDayRow(w, month, 20), twoOClock).isEmpty());

        // The buttons take no focus: pressing one (here Check) ends the entry first, so the
        // check sees it on its day.
        const int day14 = InputDayRow(w, month, 14);
        f1.SetActiveCell(day14, twoOClock);
        const double worked14 = f1.NumberSRC(1, day14, col::WorkHrs);
        Type("x");
        ASSERT_TRUE(grid->isEditing());
        {
            lib::MessageScript boxes;
            PressButton(w, "cmdCheck");
        }
        EXPECT_FALSE(grid->isEditing());
        EXPECT_EQ(f1.TextSRC(1, day14, twoOClock).toUpper(), "X");
        EXPECT_EQ(f1.NumberSRC(1, day14, col::WorkHrs), worked14 + 0.5);
        lib::MessageScript boxes; // leaving: keep the month
        PressButton(w, "cmdMenu");
    });
    toolbar(2);
}

// A new crew member entered, his month recorded and reported, and the ship's flag chosen,
// with key presses only inside the windows.
TEST_F(KeyboardOnly, ANewCrewMemberFromTheRegisterToTheReportWithKeysOnly) {
    // --- The flag: down to its row, F4 opens the list, a letter and Enter choose, Alt+C.
    whenShown<crew::CrewInfo>([](crew::CrewInfo& w) {
        ASSERT_TRUE(w.f1()->hasFocus());
        ASSERT_EQ(w.sheet().f1().Row(), 2);
        Press(Qt::Key_Down);
        Press(Qt::Key_Down);
        Press(Qt::Key_F4);
        auto* flags = qobject_cast<QComboBox*>(w.f1()->objectControl(2));
        ASSERT_NE(flags, nullptr);
        ASSERT_TRUE(flags->view()->isVisible());
        Type("MALTA");
        Press(Qt::Key_Return);
        EXPECT_EQ(flags->currentText(), "MALTA");
        lib::MessageScript boxes{lib::vbYes, lib::vbOK};
        Press(Qt::Key_C, Qt::AltModifier);
        EXPECT_EQ(boxes.count(), 2);
    });
    menu(MainMenu::Edit, 0);
    EXPECT_EQ(state().ShipFlag, "MALTA");

    // --- The register: Alt+N, the fields with Tab between them, the rank from its list
    // (F4, arrows, Enter), the sign-on date typed into the picker, Alt+S, Alt+E, Alt+C.
    QString rank;
    whenShown<crew::f1CrewDB>([&rank](crew::f1CrewDB& w) {
        Press(Qt::Key_N, Qt::AltModifier);
        ASSERT_TRUE(w.f2()->hasFocus());
        sheet::Book& line = w.f2()->book();
        ASSERT_EQ(line.Col(), 1);
        Type("adams");
        Press(Qt::Key_Tab);
        Type("ann");
        Press(Qt::Key_Tab);
        ASSERT_EQ(line.Col(), 3);
        Press(Qt::Key_F4);
        ASSERT_TRUE(w.cboRank()->view()->isVisible());
        Press(Qt::Key_Down);
        Press(Qt::Key_Down);
        Press(Qt::Key_Return);
        rank = line.TextSRC(1, 1, 3);
        EXPECT_FALSE(rank.isEmpty());
        EXPECT_GT(w.cboRank()->findText(rank), 0);
        ASSERT_TRUE(w.f2()->hasFocus());
        Press(Qt::Key_Tab);
        Type("greek");
        Press(Qt::Key_Tab);
        Type("A100");
        Press(Qt::Key_Tab);
        ASSERT_EQ(line.Col(), 6);
        Press(Qt::Key_F4);
        ASSERT_TRUE(w.DTPicker1()->hasFocus());
        Type(QDate(2025, 1, 2).toString(lib::Locale().shortDateFmt));
        Press(Qt::Key_Return);
        EXPECT_EQ(w.DTPicker1()->date(), QDate(2025, 1, 2));
        // Tab steps through the date's parts, then back to the edit line.
        for (int i = 0; i < 4 && w.DTPicker1()->hasFocus(); ++i)
            Press(Qt::Key_Tab);
        EXPECT_TRUE(w.f2()->hasFocus());
        {
            lib::MessageScript boxes{lib::vbYes};
            Press(Qt::Key_S, Qt::AltModifier);
            EXPECT_EQ(boxes.count(), 1);
        }
        Press(Qt::Key_E, Qt::AltModifier);
        EXPECT_EQ(w.editor().GridCrewCount(), 1);
        Press(Qt::Key_C, Qt::AltModifier);
    });
    toolbar(1);
    {
        sheet::Book crewRegister;
        readBook(crewRegister, programFolder() + "/Data/" + state().CrewFileName);
        EXPECT_EQ(crewRegister.TextSRC(1, 3, 1), "ADAMS");
        EXPECT_EQ(crewRegister.TextSRC(1, 3, 3), rank);
    }

    // --- His month: Enter on the crew list, down to the first day, the Menu key's Fill Whole
    // Month (a dayman), an x at 02:00 on that day, Alt+M back to the list, Alt+C.
    Snapshot before = snapshot();
    whenShown<workhours::TblWorkHours>([](workhours::TblWorkHours& w) {
        Press(Qt::Key_Return);
        ASSERT_TRUE(w.table().TablePageShown);
        sheet::Book& f1 = w.table().f1;
        Press(Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < 60 && f1.TextSRC(1, f1.Row(), col::DayDate).isEmpty(); ++i)
            Press(Qt::Key_Down);
        const int day = f1.Row();
        ASSERT_FALSE(f1.TextSRC(1, day, col::DayDate).isEmpty());
        bool filled = false;
        workhours::TblWorkHours::setPopupHookForTests([&](QMenu& menu) {
            // The menu as the keys walk it: the first entry's submenu, the dayman's duties.
            QMenu* month = menu.actions().at(0)->menu();
            month->actions().at(4)->menu()->actions().at(0)->trigger();
            filled = true;
        });
        Press(Qt::Key_Menu);
        workhours::TblWorkHours::setPopupHookForTests({});
        ASSERT_TRUE(filled);
        EXPECT_GT(f1.NumberSRC(1, day, col::WorkHrs), 0);
        lib::MessageScript boxes; // any question: Enter
        // The month spinner takes the focus by its Alt key, the arrows change it; Tab leads
        // to the year.
        auto* months = w.findChild<QSpinBox*>("XpSpinMonth");
        ASSERT_NE(months, nullptr);
        const int month = months->value();
        Press(Qt::Key_O, Qt::AltModifier);
        ASSERT_TRUE(months->hasFocus());
        Press(Qt::Key_Down);
        EXPECT_EQ(months->value(), month - 1);
        // The month shown, the table gives the grid the focus again.
        Press(Qt::Key_O, Qt::AltModifier);
        Press(Qt::Key_Up);
        EXPECT_EQ(months->value(), month);
        Press(Qt::Key_Y, Qt::AltModifier);
        EXPECT_TRUE(w.findChild<QSpinBox*>("XpSpinYear")->hasFocus());
        Press(Qt::Key_M, Qt::AltModifier);
        EXPECT_FALSE(w.table().TablePageShown);
        Press(Qt::Key_C, Qt::AltModifier);
    });
    toolbar(2);
    EXPECT_EQ(changedSince(before).size(), 1) << changedSince(before).join(", ").toStdString();

    // --- His monthly record: Enter on the list, Alt+2 and Alt+1 turn the pages, and the
    // page buttons are in the Tab order.
    whenShown<reports::PrintWorkRpt>([](reports::PrintWorkRpt& w) {
        Press(Qt::Key_Return);
        ASSERT_TRUE(w.reportPageShown());
        Press(Qt::Key_2, Qt::AltModifier);
        EXPECT_EQ(w.shownPage(), 1); // counted from 0
        Press(Qt::Key_1, Qt::AltModifier);
        EXPECT_EQ(w.shownPage(), 0);
        for (const char* name : {"cmdPg0", "cmdPg1", "cmdPrint", "cmdMenu"})
            EXPECT_EQ(w.findChild<QPushButton*>(name)->focusPolicy(), Qt::StrongFocus) << name;
        Press(Qt::Key_M, Qt::AltModifier);
        Press(Qt::Key_C, Qt::AltModifier);
    });
    toolbar(3);

    // --- The non-conformance table: Alt+S starts, Alt+X saves the Excel file, Alt+C.
    before = snapshot();
    whenShown<reports::QWrkErrors>(
        [](reports::QWrkErrors& w) {
            lib::MessageScript boxes; // any question: Enter
            Press(Qt::Key_S, Qt::AltModifier);
            EXPECT_TRUE(w.cmdSave->isEnabled());
            Press(Qt::Key_X, Qt::AltModifier);
            Press(Qt::Key_C, Qt::AltModifier);
        },
        [](reports::QWrkErrors& w) { return w.vsBtm->isEnabled(); });
    menu(MainMenu::View, 8);
    const QStringList written = changedSince(before);
    ASSERT_EQ(written.size(), 1);
    EXPECT_TRUE(written[0].startsWith("Excel/") && written[0].endsWith(".xls"))
        << written[0].toStdString();
}

// A main-window menu item by its keys: Alt with the menu's letter, then the item's letter.
void MenuByKeys(QWidget& main, Qt::Key menuLetter, Qt::Key itemLetter) {
    main.activateWindow();
    QApplication::setActiveWindow(&main);
    QTest::keyClick(&main, menuLetter, Qt::AltModifier);
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr) << "no menu for Alt+"
                              << QKeySequence(menuLetter).toString().toStdString();
    QTest::keyClick(popup, itemLetter);
}

// The Alt key that a label gives to a control.
void PressLabelOf(QWidget& window, QWidget* control) {
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (label->buddy() != control || !label->isVisible())
            continue;
        const QKeySequence alt = QKeySequence::mnemonic(label->text());
        ASSERT_FALSE(alt.isEmpty()) << label->text().toStdString();
        Press(Qt::Key(alt[0].key()), Qt::AltModifier);
        return;
    }
    FAIL() << "no label leads to " << control->objectName().toStdString();
}

// Tab until the control has the focus (Ctrl+Tab out of a grid).
void TabTo(QWidget* control) {
    for (int i = 0; i < 40 && !control->hasFocus(); ++i) {
        const bool grid = qobject_cast<sheet::SheetView*>(QApplication::focusWidget());
        Press(Qt::Key_Tab, grid ? Qt::ControlModifier : Qt::NoModifier);
    }
    ASSERT_TRUE(control->hasFocus()) << control->objectName().toStdString();
}

// The month's whole job through the keys alone, every window opened from the main window's
// menus by their letters: a new crew member in the register, his last month recorded and
// saved, that month's non-conformance table started and saved as Excel, the department
// changed and back, and a sum in the calculator.
TEST_F(KeyboardOnly, TheMonthsJobWithoutTheMouse) {
    // --- The register: Alt+N, the fields, Alt+S, Alt+E, Alt+C.
    whenShown<crew::f1CrewDB>([](crew::f1CrewDB& w) {
        Press(Qt::Key_N, Qt::AltModifier);
        ASSERT_TRUE(w.f2()->hasFocus());
        Type("baker");
        Press(Qt::Key_Tab);
        Type("bob");
        Press(Qt::Key_Tab);
        Press(Qt::Key_F4);
        Press(Qt::Key_Down);
        Press(Qt::Key_Return);
        Press(Qt::Key_Tab);
        Type("greek");
        Press(Qt::Key_Tab);
        Type("B200");
        Press(Qt::Key_Tab);
        Press(Qt::Key_F4);
        Type(QDate(2025, 1, 2).toString(lib::Locale().shortDateFmt));
        Press(Qt::Key_Return);
        {
            lib::MessageScript boxes{lib::vbYes};
            Press(Qt::Key_S, Qt::AltModifier);
        }
        Press(Qt::Key_E, Qt::AltModifier);
        EXPECT_EQ(w.editor().GridCrewCount(), 1);
        Press(Qt::Key_C, Qt::AltModifier);
    });
    MenuByKeys(*main, Qt::Key_E, Qt::Key_C);
    ASSERT_EQ(state().CrewCount, 1);

    // --- February, the month before the clock's: Return loads him, the month label's Alt key
    // and Down go back a month, Tab to the grid, the Menu key's Fill Whole Month, Alt+M saves.
    Snapshot before = snapshot();
    whenShown<workhours::TblWorkHours>([](workhours::TblWorkHours& w) {
        Press(Qt::Key_Return);
        ASSERT_TRUE(w.table().TablePageShown);
        lib::MessageScript boxes; // any question: Enter
        PressLabelOf(w, w.monthSpin());
        Press(Qt::Key_Down);
        ASSERT_EQ(state().CurMonth, 2);
        TabTo(w.grid());
        sheet::Book& f1 = w.table().f1;
        Press(Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < 60 && f1.TextSRC(1, f1.Row(), col::DayDate).isEmpty(); ++i)
            Press(Qt::Key_Down);
        const int day = f1.Row();
        workhours::TblWorkHours::setPopupHookForTests([](QMenu& menu) {
            menu.actions().at(0)->menu()->actions().at(4)->menu()->actions().at(0)->trigger();
        });
        Press(Qt::Key_Menu);
        workhours::TblWorkHours::setPopupHookForTests({});
        EXPECT_GT(f1.NumberSRC(1, day, col::WorkHrs), 0);
        Press(Qt::Key_M, Qt::AltModifier);
        EXPECT_FALSE(w.table().TablePageShown);
        Press(Qt::Key_C, Qt::AltModifier);
    });
    MenuByKeys(*main, Qt::Key_E, Qt::Key_E);
    EXPECT_EQ(changedSince(before).size(), 1) << changedSince(before).join(", ").toStdString();

    // --- February's non-conformance table: the month by its label's Alt key and Down, Alt+S
    // starts, Alt+X saves the Excel file.
    before = snapshot();
    whenShown<reports::QWrkErrors>(
        [](reports::QWrkErrors& w) {
            lib::MessageScript boxes; // any question: Enter
            PressLabelOf(w, w.XpSpinMonth);
            ASSERT_TRUE(w.XpSpinMonth->hasFocus());
            Press(Qt::Key_Down);
            EXPECT_EQ(w.XpSpinMonth->value(), 2);
            Press(Qt::Key_S, Qt::AltModifier);
            EXPECT_TRUE(w.cmdSave->isEnabled());
            Press(Qt::Key_X, Qt::AltModifier);
            Press(Qt::Key_C, Qt::AltModifier);
        },
        [](reports::QWrkErrors& w) { return w.vsBtm->isEnabled(); });
    MenuByKeys(*main, Qt::Key_P, Qt::Key_E);
    const QStringList written = changedSince(before);
    ASSERT_EQ(written.size(), 1) << written.join(", ").toStdString();
    EXPECT_TRUE(written[0].startsWith("Excel/") && written[0].endsWith(".xls"))
        << written[0].toStdString();

    // --- The engine department, then the deck again: Tab to its picture, Space.
    for (const int dept : {1, 0}) {
        whenShown<crew::CrewDept>([dept](crew::CrewDept& w) {
            TabTo(w.imgDpt(dept));
            Press(Qt::Key_Space);
        });
        MenuByKeys(*main, Qt::Key_F, Qt::Key_S);
        EXPECT_EQ(state().CurDept, dept);
    }
    EXPECT_EQ(state().CrewCount, 1);

    // --- 12 + 3 typed into the calculator, Return for the sum.
    QString sum;
    whenShown<tools::Calculator>([&sum](tools::Calculator& w) {
        Type("12+3");
        Press(Qt::Key_Return);
        sum = w.engine().readout();
        Press(Qt::Key_C, Qt::AltModifier);
    });
    MenuByKeys(*main, Qt::Key_T, Qt::Key_C);
    EXPECT_EQ(sum.trimmed().remove(u'.'), "15") << sum.toStdString();
}

} // namespace
} // namespace programtest
