// Where the keyboard stands as windows open and close: the main window's focus after a window
// it opened closes, the vessel information's drop-down lists reached with the arrows, and the
// backup window's list of archives reached with Tab.
#include "program_fixture.h"
#include "tab_order.h"
#include "typed_keys.h"

#include "crew/vessel_info/crew_info.h"
#include "files/zip_bkup_files/zip_bkup_files.h"
#include "lib/messages.h"
#include "sheet/book.h"
#include "sheet/view/sheet_view.h"
#include "shell/program_state.h"
#include "shell/window_registry.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace programtest {
namespace {

using shell::MainMenu;

// A key to the keyboard's focus (an open popup's first), as a user presses it.
void Press(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
    QWidget* popup = QApplication::activePopupWidget();
    QWidget* focus = popup && popup->focusWidget() ? popup->focusWidget()
                     : popup                       ? popup
                                                   : QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, mods);
}

class KeyboardReach : public ProgramTest {
protected:
    // A main-window menu item by its keys: Alt with the menu's letter, then the item's letter.
    void menuByKeys(Qt::Key menuLetter, Qt::Key itemLetter) {
        QApplication::setActiveWindow(main.get());
        QTest::keyClick(main.get(), menuLetter, Qt::AltModifier);
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr);
        QTest::keyClick(popup, itemLetter);
    }
};

// However a window was opened (a menu by its keys, a menu item, a toolbar button), once it
// closes the main window's focus is on a toolbar button, shown, and a plain letter opens no
// menu.
TEST_F(KeyboardReach, AfterAWindowClosesTheFocusIsOnAToolbarButtonAndLettersOpenNoMenu) {
    const struct {
        const char* road;
        std::function<void()> open;
    } roads[] = {
        {"Tools > Calculator by its keys", [this] { menuByKeys(Qt::Key_T, Qt::Key_C); }},
        {"Edit > the register by its keys", [this] { menuByKeys(Qt::Key_E, Qt::Key_C); }},
        {"Edit > vessel information, clicked", [this] { menu(MainMenu::Edit, 0); }},
        {"the input table's toolbar button", [this] { toolbar(2); }},
    };
    const auto onToolbar = [this](QWidget* focus) {
        return qobject_cast<QToolButton*>(focus) && focus->isVisible() && main->isAncestorOf(focus);
    };
    EXPECT_TRUE(onToolbar(main->focusWidget())) << "as the program starts";
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        // Even when nothing of the main window had the focus (the menu bar then has none to
        // give back as its menu closes).
        if (QWidget* before = main->focusWidget())
            before->clearFocus();
        bool shown = false;
        whenShown<QWidget>([&shown](QWidget&) { shown = true; },
                           [this](QWidget& w) {
                               return &w != main.get() && QApplication::activeModalWidget() == &w;
                           });
        r.open();
        ASSERT_TRUE(shown);
        QApplication::setActiveWindow(main.get());
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_TRUE(onToolbar(focus))
            << focus->metaObject()->className() << " " << focus->objectName().toStdString();
        QTest::keyClick(focus, Qt::Key_T);
        QWidget* popup = QApplication::activePopupWidget();
        EXPECT_EQ(popup, nullptr);
        if (popup)
            popup->close();
    }
}

// Every window opens, once it takes input, with the keyboard's focus on one of its controls
// that shows: never the bare window (but for the calculator and the calendar, which take the
// typed keys themselves), nor nothing (a report window with nothing to report offers Close).
TEST_F(KeyboardReach, EveryWindowOpensWithItsFocusOnAShownControl) {
    registerOne();
    using shell::ProgramWindow;
    const auto& windows = programtest::kEveryProgramWindow;
    QStringList faults;
    for (ProgramWindow window : windows) {
        lib::MessageScript boxes; // any question: Enter
        whenShown<QWidget>(
            [&faults](QWidget& w) {
                QApplication::processEvents(); // what the window queued as it opened
                const bool keysToWindow = w.objectName() == QLatin1String("Calculator") ||
                                          w.objectName() == QLatin1String("Calendar");
                QWidget* control = taborder::FocusedControl(&w);
                if (!(keysToWindow && control == &w) &&
                    (!control || control == &w || !control->isVisible()))
                    faults << w.objectName() + ": " +
                                  (control ? QString::fromLatin1(control->metaObject()->className())
                                           : QStringLiteral("nothing"));
            },
            // Once it takes input: a report window lists its crew as it opens, its buttons'
            // panel off.
            [](QWidget& w) {
                auto* buttons = w.findChild<QWidget*>("vsBtm", Qt::FindDirectChildrenOnly);
                return QApplication::activeModalWidget() == &w &&
                       (!buttons || buttons->isEnabled());
            });
        ASSERT_TRUE(shell::OpenProgramWindow(window, main.get()));
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

// The arrows, coming down or up the column beside the lists (where Tab out of a name leads),
// stop on the flag or rank list, and F4 opens it.
TEST_F(KeyboardReach, TheArrowsReachTheVesselInformationLists) {
    const struct {
        const char* road;
        std::vector<Qt::Key> keys; // from the ship's name, where the window opens
        int list;                  // the drop-down F4 opens then: 2 the flags, 1 the ranks
    } roads[] = {
        {"down from the ship's name", {Qt::Key_Down, Qt::Key_Down}, 2},
        {"down from the ship's name left by Tab", {Qt::Key_Tab, Qt::Key_Down, Qt::Key_Down}, 2},
        {"up from the master's name left by Tab",
         {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Tab, Qt::Key_Up},
         2},
        {"down from the authorized person left by Tab",
         {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Tab,
          Qt::Key_Down},
         1},
    };
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        whenShown<crew::CrewInfo>([&r](crew::CrewInfo& w) {
            ASSERT_TRUE(w.f1()->hasFocus());
            ASSERT_EQ(w.sheet().f1().Row(), 2);
            for (Qt::Key key : r.keys)
                Press(key);
            Press(Qt::Key_F4);
            auto* list = qobject_cast<QComboBox*>(w.f1()->objectControl(r.list));
            ASSERT_NE(list, nullptr);
            EXPECT_TRUE(list->view()->isVisible())
                << "cursor at " << w.sheet().f1().Row() << "," << w.sheet().f1().Col();
            if (list->view()->isVisible())
                Press(Qt::Key_Escape);
        });
        menu(MainMenu::Edit, 0);
    }
}

} // namespace
} // namespace programtest
