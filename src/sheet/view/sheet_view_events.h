#pragma once

#include <QPoint>
#include <QString>

#include <functional>

namespace sheet {

// The grid's events. The owner of a SheetView assigns the members it handles; an unset
// member is skipped. Each is called synchronously, before the grid acts, and the grid then
// acts on what the handler left in the by-reference arguments.
//
// Keys: GridKeyDown and GridKeyUp get the Windows virtual-key code (37-40 arrows, 33/34
// Page Up/Down, 36/35 Home/End, 113 F2, 121 F10, 93 Menu, 46 Delete, 13 Enter, 9 Tab, 27 Escape, 8
// Backspace, 65-90 letters, 48-57 digits) and the shift state (1 Shift, 2 Ctrl, 4 Alt, added).
// GridKeyPress gets the character code of a key that produces one (13 Enter, 9 Tab, 27 Escape,
// 8 Backspace, else the character). Setting the key to 0 swallows it: after GridKeyDown
// nothing more happens for that key, after GridKeyPress the grid does not act on it. A handler
// may also change the key, and the grid acts on the new one.
struct SheetViewEvents {
    // A click on a cell; on the column heading row is 0, on the row heading col is 0.
    std::function<void(int row, int col)> CellClick;
    // A double-click. Without a handler the grid opens the cell's value for editing, as the
    // F2 key does; with one it opens no editor of its own.
    std::function<void(int row, int col)> CellDblClick;
    // The active cell or the selection moved, by the user or by the program.
    std::function<void()> SelectionChange;
    // Editing of the active cell is about to start; cancel = true refuses it.
    std::function<void(bool& cancel)> StartCellEdit;
    // Editing ends with text; what is left in text enters the cell; cancel = true drops it.
    std::function<void(QString& text, bool& cancel)> EndCellEdit;
    std::function<void(int object)> SheetObjectClick;
    std::function<void(int object)> SheetObjectValueChange;
    std::function<void(int& key)> GridKeyPress;
    std::function<void(int& key, int shift)> GridKeyDown;
    std::function<void(int& key, int shift)> GridKeyUp;
    // The active cell's menu was asked for from the keyboard (the Menu key or Shift+F10, after
    // GridKeyDown); at is the cell's lower left corner on the screen, where a menu may open.
    std::function<void(int row, int col, QPoint at)> ContextMenu;
    std::function<void()> GotFocus;
    std::function<void()> LostFocus;
};

} // namespace sheet
