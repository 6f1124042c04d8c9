/*
 * Maps the main window's menus and toolbar onto program windows and the steps around them.
 * MenuItems and ToolbarButtons are static tables built once. Menu commands have even indices with
 * odd-indexed separators between them, and the run functions switch on the same indices, so a
 * table and its switch must change together. Commands that touch the crew workbook surround the
 * window with state work: flags reset before it opens, and a save, or a ship reload, follows when
 * it closes and the window's state asks for one. Errors from opening windows and saving go through
 * SkipOnError.
 */
#include "shell/commands.h"

#include "lib/files.h"
#include "lib/messages.h"
#include "shell/calc_save.h"
#include "shell/department.h"
#include "shell/program_state.h"
#include "shell/ranks_book.h"
#include "shell/ship_selection.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QUrl>

namespace shell {
namespace {

using W = ProgramWindow;

// Lets the menu close and the window repaint before the next window loads.
void letPendingEventsRun() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// opened stays false unless OpenProgramWindow returns true.
bool open(W window, QWidget* owner) {
    bool opened = false;
    SkipOnError([&] { opened = OpenProgramWindow(window, owner); });
    return opened;
}

void runFile(int index, QWidget* owner) {
    ProgramState& s = state();
    switch (index) {
    case 0:
        // Unsaved workbook changes are offered for saving before the export window opens;
        // declining still opens it.
        if (!WindowAvailable(W::Export))
            return;
        if (AskSaveCalc())
            SkipOnError([] { SaveCalc(); });
        open(W::Export, owner);
        return;
    case 2:
        open(W::Delete, owner);
        return;
    case 4:
        if (!WindowAvailable(W::ReCreateDB))
            return;
        // TableModified and DataChanged are cleared first, so whatever the window sets comes from
        // this session alone.
        s.TableModified = 0;
        s.DataChanged = 0;
        letPendingEventsRun();
        open(W::ReCreateDB, owner);
        return;
    case 6:
        if (!WindowAvailable(W::CrewDept))
            return;
        letPendingEventsRun();
        open(W::CrewDept, owner);
        // The department is saved after the window closes, whatever was chosen.
        SkipOnError([] { SaveLastShipDept(); });
        return;
    case 8:
        if (!WindowAvailable(W::ZipBkupFiles))
            return;
        // CrewFilesRestored is reset before the window opens and again afterwards. The window
        // leaves it above 0 after a restore, and the ship is reloaded only when a crew file is
        // loaded.
        s.CrewFilesRestored = 0;
        letPendingEventsRun();
        open(W::ZipBkupFiles, owner);
        if (!s.CrewFileName.isEmpty() && s.CrewFilesRestored > 0)
            ReloadShip();
        s.CrewFilesRestored = 0;
        return;
    case 10:
        if (!WindowAvailable(W::SaveWorkXL))
            return;
        // The Excel save and the hours table set WarnRptSource to 2 and 1 before they open.
        s.WarnRptSource = 2;
        open(W::SaveWorkXL, owner);
        return;
    case 12:
        if (!WindowAvailable(W::ShipLB))
            return;
        // The current file names stay in place while the list is open; the list says through
        // ShipChosen whether the user picked a ship.
        s.ShipChosen = false;
        letPendingEventsRun();
        open(W::ShipLB, owner);
        if (s.ShipChosen) {
            // Reset before the reload, so the next list starts from false.
            s.ShipChosen = false;
            ReloadShip();
        }
        return;
    case 14:
        if (!WindowAvailable(W::Import))
            return;
        letPendingEventsRun();
        open(W::Import, owner);
        return;
    default:
        return;
    }
}

void runEdit(int index, QWidget* owner) {
    ProgramState& s = state();
    switch (index) {
    case 0:
        if (!WindowAvailable(W::CrewInfo))
            return;
        // The window raises InfoChanged above 0 when it changes something; only then is the ranks
        // book saved.
        s.InfoChanged = 0;
        open(W::CrewInfo, owner);
        if (s.InfoChanged > 0)
            SkipOnError([] { SaveRanksBook(); });
        return;
    case 2:
        if (!WindowAvailable(W::f1CrewDB))
            return;
        s.TableModified = 0;
        s.DataChanged = 0;
        letPendingEventsRun();
        open(W::f1CrewDB, owner);
        return;
    case 4:
        if (!WindowAvailable(W::TblWorkHours))
            return;
        s.TableModified = 0;
        s.DataChanged = 0;
        s.WarnRptSource = 1;
        // Edits an earlier save failed to write stay marked: the table asks to save them
        // before it loads a crew member, and they are written when it closes.
        if (s.CalcDirty != -1)
            s.CalcDirty = 0;
        letPendingEventsRun();
        open(W::TblWorkHours, owner);
        if (s.CalcDirty == -1)
            SkipOnError([] { SaveCalc(); });
        return;
    default:
        return;
    }
}

// Opens the window of any item with this index; separators and items without a window do nothing.
void runPlain(MainMenu menu, int index, QWidget* owner) {
    for (const MenuItem& item : MenuItems(menu)) {
        if (item.index == index && item.window)
            open(*item.window, owner);
    }
}

std::vector<MenuItem> withSeparators(std::vector<MenuItem> commands) {
    std::vector<MenuItem> items;
    for (MenuItem& item : commands) {
        // Each item except the first gets a separator at its index minus one, so the items at 0
        // and 2 get one at 1.
        if (!items.empty())
            items.push_back({item.index - 1, QStringLiteral("-"), std::nullopt});
        items.push_back(std::move(item));
    }
    return items;
}

} // namespace

QString MenuCaption(MainMenu menu) {
    switch (menu) {
    case MainMenu::File:
        return QStringLiteral("&File");
    case MainMenu::Edit:
        return QStringLiteral("&Edit");
    case MainMenu::View:
        return QStringLiteral("&Print/View");
    case MainMenu::Tools:
        return QStringLiteral("&Tools");
    case MainMenu::About:
        return QStringLiteral("&About");
    }
    // Only reached for a value outside the enum's named cases.
    return QString();
}

const std::vector<MenuItem>& MenuItems(MainMenu menu) {
    // The tables are function-local statics, built once on first use, so the returned references
    // stay valid.
    static const std::vector<MenuItem> file = withSeparators({
        {0, QStringLiteral("&Export Calc File"), W::Export},
        {2, QStringLiteral("&Delete"), W::Delete},
        {4, QStringLiteral("&Re-Create DB"), W::ReCreateDB},
        {6, QStringLiteral("&Select Department"), W::CrewDept},
        {8, QStringLiteral("&Backup Restore Crew Files"), W::ZipBkupFiles},
        {10, QStringLiteral("Save &Crew Records as Excel File"), W::SaveWorkXL},
        {12, QStringLiteral("S&hip Files"), W::ShipLB},
        {14, QStringLiteral("&Import Program File"), W::Import},
        {16, QStringLiteral("E&xit"), std::nullopt},
    });
    static const std::vector<MenuItem> edit = withSeparators({
        {0, QStringLiteral("&Application/Vessel info..."), W::CrewInfo},
        {2, QStringLiteral("&Create/Edit Crew Data"), W::f1CrewDB},
        {4, QStringLiteral("&Edit Ruru Vure Dada Devuz"), W::TblWorkHours},
    });
    static const std::vector<MenuItem> view = withSeparators({
        {0, QStringLiteral("&Print Ruru Vure Dada Devuz"), W::PrintWorkRpt},
        {2, QStringLiteral("&View Ruru Vure Dada Devuz"), W::ViewCrewWork},
        {4, QStringLiteral("&Monitor Ruru Vure Dada Devuz"), W::WorkHrsTbl},
        {6, QStringLiteral("Print &Summary Crew Work Hours"), W::WorkHrsRpt},
        {8, QStringLiteral("View/Print Crew Work Hours &Errors"), W::QWrkErrors},
    });
    static const std::vector<MenuItem> tools = withSeparators({
        {0, QStringLiteral("Ca&lendar"), W::Calendar},
        {2, QStringLiteral("&Calculator"), W::Calculator},
    });
    static const std::vector<MenuItem> about = withSeparators({
        {0, QStringLiteral("Application' s &manual..."), std::nullopt},
        {2, QStringLiteral("&About.."), W::About},
    });
    switch (menu) {
    case MainMenu::File:
        return file;
    case MainMenu::Edit:
        return edit;
    case MainMenu::View:
        return view;
    case MainMenu::Tools:
        return tools;
    case MainMenu::About:
        return about;
    }
    // Only reached for a value outside the enum's named cases.
    return file;
}

const std::vector<ToolbarButton>& ToolbarButtons() {
    static const std::vector<ToolbarButton> buttons = {
        {0, QStringLiteral("Click for"), QStringLiteral("Ship File List"), false, W::ShipLB},
        {1, QStringLiteral("Click to"), QStringLiteral("Edit Crew Data"), true, W::f1CrewDB},
        {2, QStringLiteral("Click to"), QStringLiteral("Edit Crew Hours Input Table"), true,
         W::TblWorkHours},
        {3, QStringLiteral("Click to"), QStringLiteral("Print Crew Work / Rest Hours Report"), true,
         W::PrintWorkRpt},
        {4, QStringLiteral("Click to"), QStringLiteral("View Crew Work / Rest Hours"), true,
         W::ViewCrewWork},
        {5, QStringLiteral("Click to"), QStringLiteral("Monitor Crew Work / Rest Hours"), true,
         W::WorkHrsTbl},
        {6, QStringLiteral("Click for "), QStringLiteral("Calendar"), true, W::Calendar},
        {7, QStringLiteral("Click for"), QStringLiteral("Calculator"), true, W::Calculator},
        {8, QStringLiteral("Click to"), QStringLiteral("Select Department  ( Deck / Engine )"),
         true, W::CrewDept},
        {9, QStringLiteral("Click for"), QStringLiteral("About Program"), true, W::About},
        {10, QStringLiteral("Click to"), QStringLiteral("End program and exit to Windows"), true,
         std::nullopt},
        {11, QStringLiteral("Click to"), QStringLiteral("Change Toolbar color"), false,
         std::nullopt},
    };
    return buttons;
}

CommandResult RunMenuCommand(MainMenu menu, int index, QWidget* owner) {
    switch (menu) {
    case MainMenu::File:
        // Exit has no window, so index 16 is handled here; the caption is updated whether or not
        // the quit goes ahead.
        if (index == 16) {
            const bool quit = QuitRequested();
            UpdateMainCaption();
            return quit ? CommandResult::Quit : CommandResult::Done;
        }
        runFile(index, owner);
        UpdateMainCaption();
        return CommandResult::Done;
    case MainMenu::Edit:
        // Edit commands leave the caption alone here; the toolbar's Edit buttons update it
        // themselves.
        runEdit(index, owner);
        return CommandResult::Done;
    case MainMenu::About:
        // The manual item, at index 0, has no window: it opens the file only when the file exists,
        // and otherwise does nothing.
        if (index == 0) {
            if (ManualAvailable())
                OpenManual();
            return CommandResult::Done;
        }
        runPlain(menu, index, owner);
        return CommandResult::Done;
    case MainMenu::View:
    case MainMenu::Tools:
        runPlain(menu, index, owner);
        return CommandResult::Done;
    }
    return CommandResult::Done;
}

CommandResult RunToolbarCommand(int index, QWidget* owner) {
    switch (index) {
    case 0:
        // Reuses the File menu's ship-list command, with its reload and caption update.
        return RunMenuCommand(MainMenu::File, 12, owner);
    case 1:
        // Buttons 1 and 2 run Edit items 2 and 4 with the same flag handling and save.
        runEdit(2, owner);
        UpdateMainCaption();
        return CommandResult::Done;
    case 2:
        runEdit(4, owner);
        UpdateMainCaption();
        return CommandResult::Done;
    // Like File item 6, but without letting pending events run first and without a caption update.
    case 8:
        if (!WindowAvailable(W::CrewDept))
            return CommandResult::Done;
        open(W::CrewDept, owner);
        SkipOnError([] { SaveLastShipDept(); });
        return CommandResult::Done;
    case 10:
        return QuitRequested() ? CommandResult::Quit : CommandResult::Done;
    // The colour button does nothing here.
    case 11:
        return CommandResult::Done;
    default:
        break;
    }
    // Every other button opens its window from the table.
    for (const ToolbarButton& button : ToolbarButtons()) {
        if (button.index == index && button.window)
            open(*button.window, owner);
    }
    return CommandResult::Done;
}

bool ConfirmQuit() {
    const QString& br = lib::kLineBreak;
    const int answer = lib::MsgBox(QStringLiteral("Are you sure you want to Quit !!") + br + br,
                                   lib::vbYesNo | lib::vbExclamation | lib::vbDefaultButton1,
                                   QStringLiteral("Quit  Program"));
    return answer == lib::vbYes;
}

bool QuitRequested() {
    if (!ConfirmQuit())
        return false;
    // The quit is confirmed first, then the save is offered; declining the save still quits.
    if (AskSaveCalc()) {
        SkipOnError([] { SaveCalc(); });
        // A save refused or failed keeps the program open with the changes, as its box says.
        if (state().CalcDirty == -1)
            return false;
    }
    return true;
}

QString ManualPath() {
    // AppPath is joined without a separator, so it must already end with one.
    return state().AppPath + QStringLiteral("TarvoCrewWork.pdf");
}

bool ManualAvailable() {
    return lib::FileExists(ManualPath());
}

void OpenManual() {
    // The busy cursor is shown only while the viewer starts and is restored before any message
    // box.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const bool opened = QDesktopServices::openUrl(QUrl::fromLocalFile(ManualPath()));
    QApplication::restoreOverrideCursor();
    if (!opened) {
        lib::MsgBox(
            QStringLiteral("Please make sure you have the appropriate program to view pdf files."),
            lib::vbExclamation | lib::vbOKOnly,
            QStringLiteral("Tarvorest") + QStringLiteral(" - PDF viewer is required..."));
    }
}

} // namespace shell
