/*
 * Drives the main window QpMain through its start and checks what a user sees and can trigger: the
 * menus, captions, toolbar, layout, exit questions, the manual and the about box. Each test starts
 * the window through the fixture's start helper. MessageScript objects stand in for message boxes:
 * an answer given to one is the reply the box gets, and count() tells how many boxes came up while
 * it lived. A hook or URL handler that a test sets is cleared before that test's checks, so later
 * tests never meet it.
 */
#include "shell_fixture.h"

#include "app/window_table.h"
#include "lib/clock.h"
#include "sheet/book.h"
#include "shell/about_box.h"
#include "shell/about_text.h"
#include "shell/program_state.h"
#include "shell/qp_main.h"
#include "shell/startup.h"
#include "shell/window_registry.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDateTime>
#include <QDesktopServices>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolButton>
#include <QUrl>

#include <utility>

namespace {

using namespace shell;
using lib::MessageScript;

// Receives the URLs the desktop would open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Every URL the handler received, in order; the manual test expects exactly one.
    QList<QUrl> urls;
public slots:
    // Called by name through QDesktopServices::setUrlHandler, so the slot must keep the name open.
    void open(const QUrl& url) { urls << url; }
};

class MainWindow : public shelltest::ShellTest {
protected:
    void start(QpMain& window) {
        // An empty script, held for the whole start, so any box the start raises is caught rather
        // than shown.
        MessageScript boxes;
        ASSERT_EQ(window.Start(programFolder(), programFolder() + "/Desktop", false),
                  StartupResult::Ok);
    }
};

// The default work patterns belong to a later subsystem: the start-up builds them through the
// hook the program's main sets, right after the start-up tables.
TEST_F(MainWindow, StartupRunsTheWorkPatternHookAfterTheTables) {
    int calls = 0;
    int januaryDays = 0;
    // DaysInMonth[1] is January, so reading 31 here proves the start-up tables were filled before
    // the hook ran.
    SetWorkPatternLoader([&] {
        ++calls;
        januaryDays = state().DaysInMonth[1];
    });
    {
        // The window lives only inside this block, so it is destroyed before the hook is cleared.
        QpMain window;
        start(window);
    }
    // Cleared before the checks: the lambda refers to the locals calls and januaryDays, which end
    // with this test.
    SetWorkPatternLoader({});
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(januaryDays, 31);
}

TEST_F(MainWindow, MenusCaptionsAndToolbar) {
    // Registers an opener for every program window, so every menu item and button can be enabled.
    app::RegisterProgramWindows();
    QpMain window;
    start(window);
    EXPECT_TRUE(window.isVisible());
    // Minimise only: no maximise and no close button on the title bar.
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(window.windowTitle(),
              "   RURU  VURE  DADA  DEVUZ :    TARVO    ( DECK DEPARTMENT ) : ");
    EXPECT_EQ(window.toolbarCaption(), "  TARVO    ( DECK DEPARTMENT )          ");

    QStringList menus;
    for (QAction* action : window.menuBar()->actions())
        menus << action->text();
    EXPECT_EQ(menus, (QStringList{"&File", "&Edit", "&Print/View", "&Tools", "&About"}));
    // Every item carries its own Alt letter within its menu.
    const std::pair<const char*, QStringList> menuItems[] = {
        {"mnuFile",
         {"&Export Calc File", "-", "&Delete", "-", "&Re-Create DB", "-", "&Select Department", "-",
          "&Backup Restore Crew Files", "-", "Save &Crew Records as Excel File", "-", "S&hip Files",
          "-", "&Import Program File", "-", "E&xit"}},
        {"mnuEdit",
         {"&Application/Vessel info...", "-", "&Create/Edit Crew Data", "-",
          "&Edit Ruru Vure Dada Devuz"}},
        {"mnuView",
         {"&Print Ruru Vure Dada Devuz", "-", "&View Ruru Vure Dada Devuz", "-",
          "&Monitor Ruru Vure Dada Devuz", "-", "Print &Summary Crew Work Hours", "-",
          "View/Print Crew Work Hours &Errors"}},
        {"mnuTools", {"Ca&lendar", "-", "&Calculator"}},
        {"mnuAbout", {"Application' s &manual...", "-", "&About.."}},
    };
    // Separators are recorded as - so they keep their places; menuAction indexes count them too,
    // which puts Exit at index 16 of File and Calendar at index 0 of Tools.
    for (const auto& [name, expected] : menuItems) {
        const auto* menu = window.findChild<QMenu*>(name);
        ASSERT_TRUE(menu) << name;
        QStringList items;
        for (QAction* action : menu->actions())
            items << (action->isSeparator() ? QStringLiteral("-") : action->text());
        EXPECT_EQ(items, expected) << name;
    }

    // Every window is registered: every item and button is enabled, but for the manual's item
    // while the manual is not beside the program.
    const MainMenu allMenus[] = {MainMenu::File, MainMenu::Edit, MainMenu::View, MainMenu::Tools,
                                 MainMenu::About};
    int commands = 0;
    for (MainMenu menu : allMenus) {
        for (const MenuItem& item : MenuItems(menu)) {
            if (item.caption == "-")
                continue;
            ++commands;
            QAction* action = window.menuAction(menu, item.index);
            ASSERT_TRUE(action) << item.caption.toStdString();
            // About index 0 is the manual's item, disabled here because no manual file was written
            // beside the program.
            const bool manual = menu == MainMenu::About && item.index == 0;
            EXPECT_EQ(action->isEnabled(), !manual) << item.caption.toStdString();
        }
    }
    // Non-separator items per menu: File 9, Edit 3, View 5, Tools 2, About 2, so 21 in all.
    EXPECT_EQ(commands, 9 + 3 + 5 + 2 + 2);
    for (const ToolbarButton& b : ToolbarButtons())
        EXPECT_TRUE(window.toolbarButton(b.index)->isEnabled()) << b.index;

    int visible = 0;
    // Buttons 0 to 11 all exist, but exactly 10 are shown, every one of them between 1 and 10.
    for (int i = 0; i <= 11; ++i) {
        QToolButton* button = window.toolbarButton(i);
        ASSERT_TRUE(button);
        if (!button->isVisible())
            continue;
        ++visible;
        EXPECT_GE(i, 1);
        EXPECT_LE(i, 10);
    }
    EXPECT_EQ(visible, 10);
    EXPECT_EQ(window.toolbarButton(10)->toolTip(), "Click to\nEnd program and exit to Windows");
    EXPECT_EQ(window.toolbarButton(6)->toolTip(), "Click for \nCalendar");
    EXPECT_TRUE(window.toolbarButton(10)->isEnabled());
    EXPECT_TRUE(window.toolbarButton(9)->isEnabled());
    EXPECT_TRUE(window.toolbarButton(1)->isEnabled()); // the crew register
    // Neighbouring buttons must stand 810 / 15 = 54 pixels apart, by integer division.
    EXPECT_EQ(window.toolbarButton(2)->x() - window.toolbarButton(1)->x(), 810 / 15);

    // The work panel fills the window below the toolbar down to the status bar.
    QApplication::processEvents();
    // The processEvents call above lets the layout settle before any geometry is read.
    const QWidget* panel = window.findChild<QWidget*>("vsBtm");
    ASSERT_TRUE(panel);
    const QRect inWindow(panel->mapTo(&window, QPoint(0, 0)), panel->size());
    EXPECT_EQ(inWindow.right(), window.width() - 1);
    // bottom() is the panel's last pixel row, so bottom() + 1 must equal the status bar's top for
    // the two to meet with no gap or overlap.
    EXPECT_EQ(inWindow.bottom() + 1, window.statusBar()->y());

    // A window without an opener is disabled by a refresh, and enabled again once registered.
    RegisterWindow(ProgramWindow::Calendar, {});
    window.RefreshAvailability();
    EXPECT_FALSE(window.menuAction(MainMenu::Tools, 0)->isEnabled());
    EXPECT_FALSE(window.toolbarButton(6)->isEnabled());
    RegisterWindow(ProgramWindow::Calendar, [](QWidget*) {});
    window.RefreshAvailability();
    EXPECT_TRUE(window.menuAction(MainMenu::Tools, 0)->isEnabled());
    EXPECT_TRUE(window.toolbarButton(6)->isEnabled());
}

TEST_F(MainWindow, ExitFromTheMenu) {
    QpMain window;
    start(window);
    {
        // Answering No shows the exit question once and leaves the window open.
        MessageScript boxes{lib::vbNo};
        window.menuAction(MainMenu::File, 16)->trigger();
        EXPECT_EQ(boxes.count(), 1);
        EXPECT_TRUE(window.isVisible());
    }
    MessageScript boxes{lib::vbYes};
    // Button 10 asks the same question; after Yes the window closes itself, and that close must
    // not ask a second time.
    window.toolbarButton(10)->click();
    EXPECT_EQ(boxes.count(), 1); // no second question when the window closes itself
    EXPECT_FALSE(window.isVisible());
}

TEST_F(MainWindow, CloseByTheProgramAsksNothing) {
    QpMain window;
    start(window);
    MessageScript boxes;
    // Not the user's close through the frame (the session ending, the program itself).
    EXPECT_TRUE(window.close());
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(MainWindow, ManualOpensThroughTheDesktop) {
    // Any file with this name beside the program enables the manual item; only a PDF header is
    // written.
    QFile manual(programFolder() + "/TarvoCrewWork.pdf");
    ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
    manual.write("%PDF-1.4\n");
    manual.close();
    UrlCatcher catcher;
    // Routes file URLs to the catcher's open slot, so the manual reaches the catcher and is never
    // opened on the desktop.
    QDesktopServices::setUrlHandler("file", &catcher, "open");
    QpMain window;
    start(window);
    QAction* item = window.menuAction(MainMenu::About, 0);
    EXPECT_TRUE(item->isEnabled());
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_H));
    item->trigger();
    // Unset before the asserts, which may return early, so the handler never outlives the local
    // catcher.
    QDesktopServices::unsetUrlHandler("file");
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(catcher.urls[0], QUrl::fromLocalFile(programFolder() + "/TarvoCrewWork.pdf"));
}

TEST_F(MainWindow, AboutBox) {
    // The box reads the clock only when constructed, so the year check after the reset still sees
    // 2031.
    lib::SetClockForTests(QDateTime(QDate(2031, 6, 1), QTime(9, 0)));
    frmAbout box;
    lib::ResetClockForTests();
    const int year = 2031;
    EXPECT_EQ(box.f1().TextSRC(1, 1, 1), "CREW WORK REST HOURS");
    EXPECT_EQ(box.f1().TextSRC(1, 2, 1), "REPORT  GENERATOR");
    EXPECT_EQ(box.f1().TextSRC(1, 6, 1), "Version 8.0");
    EXPECT_TRUE(box.f1().TextSRC(1, 7, 1).endsWith(QString::number(year)));
    // Filling again clears what stood there.
    box.f1().SetTextSRC(1, 12, 1, "stale");
    // Refilling with an explicit year clears the sheet first, so the text put in row 12 just
    // before is gone.
    FillAboutSheet(box.f1(), 2030);
    EXPECT_EQ(box.f1().TextSRC(1, 12, 1), "");
    EXPECT_TRUE(box.f1().TextSRC(1, 7, 1).endsWith("2030"));
}

} // namespace

#include "test_main_window.moc"
