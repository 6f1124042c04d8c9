#include "sheet/view/sheet_view.h"

#include "sheet/book.h"
#include "sheet/view/cell_editor.h"
#include "sheet/view/cell_painter.h"
#include "sheet/view/key_codes.h"
#include "sheet/view/typed_entry.h"
#include "sheet/view/view_layout.h"

namespace sheet {

bool SheetView::isEditing() const {
    return editor_ && editor_->isOpen();
}

QWidget* SheetView::cellEditor() const {
    return isEditing() ? editor_ : nullptr;
}

void SheetView::commitEdit() {
    finishEdit(0, 0);
}

void SheetView::beginEdit(const QString* typed) {
    if (isEditing() || !book_.Enabled())
        return;
    bool cancel = false;
    if (events_.StartCellEdit)
        events_.StartCellEdit(cancel);
    if (cancel)
        return;
    const int sheet = book_.Sheet(), row = book_.Row(), col = book_.Col();
    const ViewLayout l = layout();
    if (row < l.minRow() || row > l.maxRow() || col < l.minCol() || col > l.maxCol())
        return;
    if (book_.EnableProtection() && book_.isLocked(sheet, row, col))
        return;
    if (!editor_) {
        editor_ = new CellEditor(viewport());
        editor_->onFinish = [this](int key, int shift) { finishEdit(key, shift); };
        editor_->onCancel = [this] { cancelEdit(); };
    }
    editSheet_ = sheet;
    editRow_ = row;
    editCol_ = col;
    const Style& style = book_.CellStyle(sheet, row, col);
    editor_->setFont(cellFont(style.font, l.zoom(), editor_));
    editor_->setText(typed ? *typed : editTextOf(book_.value(sheet, row, col), book_.locale()));
    editor_->setGeometry(l.cellRect(row, col).toAlignedRect());
    editor_->setMode(typed ? CellEditor::Mode::Enter : CellEditor::Mode::Edit);
    editor_->setOpen(true);
    editor_->show();
    editor_->setFocus(Qt::OtherFocusReason);
    editor_->end(false);
}

void SheetView::finishEdit(int moveKey, int shift) {
    if (!isEditing() || finishing_)
        return;
    // The handler may open a message box that takes the focus; that must not end the edit
    // a second time.
    finishing_ = true;
    QString text = editor_->text();
    bool cancel = false;
    if (events_.EndCellEdit)
        events_.EndCellEdit(text, cancel);
    closeEditor();
    // The book may have been replaced while the handler ran; its cell must still exist.
    if (!cancel && editSheet_ <= book_.NumSheets())
        book_.setValue(editSheet_, editRow_, editCol_, typedEntryValue(text, book_.locale()));
    finishing_ = false;
    // The cursor then moves as the key moves it outside an edit; with Shift it only moves.
    if (moveKey == vk::Enter || moveKey == vk::Tab)
        actOnCharacter(moveKey, shift);
    else if (endsEntry(moveKey))
        actOnKey(moveKey, shift & 2);
}

bool SheetView::endsEntry(int key) {
    return key == vk::Enter || key == vk::Tab || (key >= vk::PageUp && key <= vk::Down);
}

void SheetView::cancelEdit() {
    if (isEditing())
        closeEditor();
}

void SheetView::closeEditor() {
    editor_->setOpen(false);
    if (editor_->hasFocus())
        setFocus(Qt::OtherFocusReason);
    editor_->hide();
}

} // namespace sheet
