#pragma once

#include <QLineEdit>

#include <functional>

namespace sheet {

// The in-place editor over the active cell. It only collects text: Enter, Tab, Up and Down
// end the edit (the grid then moves as the key says), Escape drops it, and leaving the
// editor for another widget ends it too.
class CellEditor : public QLineEdit {
    Q_OBJECT
public:
    explicit CellEditor(QWidget* parent);

    bool isOpen() const { return open_; }
    void setOpen(bool open) { open_ = open; }

    // Called with the key that ended the edit (13, 9, 38, 40 or 0) and its shift state.
    std::function<void(int key, int shift)> onFinish;
    std::function<void()> onCancel;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool open_ = false;
};

} // namespace sheet
