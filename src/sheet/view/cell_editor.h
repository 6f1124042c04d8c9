#pragma once

#include <QLineEdit>

#include <functional>

namespace sheet {

// The in-place editor over the active cell. It only collects text: Enter, Tab, Up, Down,
// Page Up, Page Down and Ctrl+Home/End end the edit (the grid then moves as the key says),
// Escape drops it, and leaving the editor for another widget ends it too. As in a
// spreadsheet, an entry begun by typing also ends with Left and Right; in an edit opened on
// purpose (F2, a double-click) they move the caret. F2 switches between the two.
class CellEditor : public QLineEdit {
    Q_OBJECT
public:
    enum class Mode { Enter, Edit };

    explicit CellEditor(QWidget* parent);

    bool isOpen() const { return open_; }
    void setOpen(bool open) { open_ = open; }
    Mode mode() const { return mode_; }
    void setMode(Mode mode) { mode_ = mode; }

    // Called with the key that ended the edit (13, 9, 33-40 or 0) and its shift state.
    std::function<void(int key, int shift)> onFinish;
    std::function<void()> onCancel;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool open_ = false;
    Mode mode_ = Mode::Enter;
};

} // namespace sheet
