#pragma once

#include "shell/window_registry.h"

#include <QString>

#include <optional>
#include <vector>

class QWidget;

namespace shell {

// One item of a main-window menu; even indexes are commands, odd ones separators.
struct MenuItem {
    int index;
    QString caption;
    std::optional<ProgramWindow> window; // the window the item opens, if any
};

enum class MainMenu { File, Edit, View, Tools, About };

// The menus' captions and items, in order.
QString MenuCaption(MainMenu menu);
const std::vector<MenuItem>& MenuItems(MainMenu menu);

// One toolbar button with its two-part tool tip.
struct ToolbarButton {
    int index;
    QString tipTitle;
    QString tipText;
    bool visible;
    std::optional<ProgramWindow> window;
};
const std::vector<ToolbarButton>& ToolbarButtons();

// What a command leaves the main window to do.
enum class CommandResult { Done, Quit };

// Carries out a menu command or a toolbar button, with the state changes before and after the
// window it opens. A command whose window is not available does nothing.
CommandResult RunMenuCommand(MainMenu menu, int index, QWidget* owner);
CommandResult RunToolbarCommand(int index, QWidget* owner);

// The quit question; true on Yes.
bool ConfirmQuit();
// The quit path of the menu, the toolbar and the window's close box: the question, then the
// save prompt for an unsaved crew workbook. True when the program is to end.
bool QuitRequested();

// The manual beside the program, and whether it is there.
QString ManualPath();
bool ManualAvailable();
// Opens the manual with the desktop's viewer; tells the user when there is none.
void OpenManual();

} // namespace shell
