#include "sheet/view/cell_editor.h"

#include "sheet/view/key_codes.h"

#include <QKeyEvent>

namespace sheet {

CellEditor::CellEditor(QWidget* parent) : QLineEdit(parent) {
    setFrame(false);
    setObjectName(QStringLiteral("cellEditor"));
    hide();
}

bool CellEditor::event(QEvent* event) {
    // Tab ends the edit instead of moving the focus to the next widget.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QLineEdit::event(event);
}

void CellEditor::keyPressEvent(QKeyEvent* event) {
    const int shift = shiftState(event->modifiers());
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        onFinish(vk::Enter, shift);
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Ctrl+Tab belongs to the grid, which ends the entry and moves the focus on.
        if (event->modifiers() & Qt::ControlModifier) {
            event->ignore();
            return;
        }
        onFinish(vk::Tab, shift);
        return;
    case Qt::Key_Up:
        onFinish(vk::Up, shift);
        return;
    case Qt::Key_Down:
        onFinish(vk::Down, shift);
        return;
    case Qt::Key_PageUp:
        onFinish(vk::PageUp, shift);
        return;
    case Qt::Key_PageDown:
        onFinish(vk::PageDown, shift);
        return;
    case Qt::Key_Home:
    case Qt::Key_End:
        // With Ctrl they go to the sheet's first or last cell; alone they move the caret.
        if (event->modifiers() & Qt::ControlModifier) {
            onFinish(event->key() == Qt::Key_Home ? vk::Home : vk::End, shift);
            return;
        }
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (mode_ == Mode::Enter) {
            onFinish(event->key() == Qt::Key_Left ? vk::Left : vk::Right, shift);
            return;
        }
        break;
    case Qt::Key_F2:
        mode_ = mode_ == Mode::Enter ? Mode::Edit : Mode::Enter;
        return;
    case Qt::Key_Escape:
        onCancel();
        return;
    default:
        break;
    }
    QLineEdit::keyPressEvent(event);
}

void CellEditor::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A context menu or a switch to another window keeps the edit open.
    if (open_ && event->reason() != Qt::PopupFocusReason &&
        event->reason() != Qt::ActiveWindowFocusReason)
        onFinish(0, 0);
}

} // namespace sheet
