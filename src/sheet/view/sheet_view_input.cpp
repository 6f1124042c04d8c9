/*
 * Turns the mouse and keys on the grid into cursor moves, selections, in-place edits and calls to
 * SheetViewEvents, reading and changing state only through the Book. A key press passes through a
 * fixed order: Ctrl+Tab hand-off, ending an open entry, GridKeyDown, in-sheet objects, menu keys,
 * then either the character path (GridKeyPress, actOnCharacter) or the key path (actOnKey). Every
 * keyboard move ends in moveTo, which clamps to the usable area, widens to a merged range, records
 * the anchor and scrolls the cell into view. A mouse drag extends the selection from the anchor a
 * press on a cell recorded, while dragging_ stays set.
 */
#include "sheet/view/sheet_view.h"

#include "sheet/book.h"
#include "sheet/view/key_codes.h"
#include "sheet/view/sheet_object_controls.h"
#include "sheet/view/view_layout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace sheet {

// ---- Mouse

void SheetView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // Ends an open entry on its own cell before the click moves the cursor; it does nothing when
    // no entry is open.
    finishEdit(0, 0);
    setFocus(Qt::MouseFocusReason);
    const ViewLayout l = layout();
    const ViewLayout::Hit hit = l.hitTest(event->position());
    switch (hit.area) {
    case ViewLayout::Area::None:
        return;
    case ViewLayout::Area::Cell:
        if (event->modifiers() & Qt::ShiftModifier) {
            moveTo(hit.row, hit.col, true);
        } else {
            // A plain click inside a merged range selects the whole range with its top-left as
            // anchor: a click on (3,2) in a merge of rows 2-4, cols 1-2 selects 2..4 by 1..2 and
            // anchors at (2,1).
            const Range m = l.mergeOf(hit.row, hit.col);
            anchorRow_ = m.row1;
            anchorCol_ = m.col1;
            if (m.row1 == m.row2 && m.col1 == m.col2)
                book_.SetActiveCell(hit.row, hit.col);
            else
                book_.SetSelection(m.row1, m.col1, m.row2, m.col2);
        }
        dragging_ = true;
        break;
    // A heading click moves nothing and starts no drag, but CellClick below still fires with row
    // or col 0.
    default:
        break;
    }
    if (events_.CellClick)
        events_.CellClick(hit.row, hit.col);
}

void SheetView::mouseMoveEvent(QMouseEvent* event) {
    // Acts only during a drag that began on a cell and while the left button is still held.
    if (!dragging_ || !(event->buttons() & Qt::LeftButton))
        return;
    const ViewLayout l = layout();
    if (l.rows().empty() || l.cols().empty())
        return;
    // Past the edge of the shown cells the drag takes the next cell beyond it, scrolling
    // the grid on as the mouse moves.
    const QPointF p = event->position();
    const QRectF area = l.cellArea();
    // Clamps the point into the shown cells (end() - 1 stays inside the last one) so hitTest finds
    // the edge cell; the steps below then reach past it.
    const double x = std::clamp(p.x(), l.cols().start(), l.cols().end() - 1);
    const double y = std::clamp(p.y(), l.rows().start(), l.rows().end() - 1);
    const ViewLayout::Hit hit = l.hitTest(QPointF(x, y));
    if (hit.area != ViewLayout::Area::Cell)
        return;
    int row = hit.row, col = hit.col;
    if (p.y() >= area.bottom())
        row = l.stepRow(row, 1);
    else if (p.y() < area.top())
        row = l.stepRow(row, -1);
    if (p.x() >= area.right())
        col = l.stepCol(col, 1);
    else if (p.x() < area.left())
        col = l.stepCol(col, -1);
    // Compared in min/max form so a drag that has not changed the selected range sets nothing.
    const Range wanted{std::min(anchorRow_, row), std::min(anchorCol_, col),
                       std::max(anchorRow_, row), std::max(anchorCol_, col)};
    if (wanted != book_.Selection())
        book_.SetSelection(anchorRow_, anchorCol_, row, col);
    ensureVisible(row, col);
}

void SheetView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        dragging_ = false;
}

void SheetView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const ViewLayout::Hit hit = layout().hitTest(event->position());
    if (hit.area == ViewLayout::Area::None)
        return;
    if (events_.CellDblClick) {
        events_.CellDblClick(hit.row, hit.col);
    } else if (hit.area == ViewLayout::Area::Cell) {
        const Range m = layout().mergeOf(hit.row, hit.col);
        // Skips the move when the cursor already sits on the merge's top-left, so the present
        // selection is kept before the edit opens.
        if (book_.Row() != m.row1 || book_.Col() != m.col1)
            moveTo(hit.row, hit.col, false);
        beginEdit(nullptr);
    }
}

// ---- Keys

void SheetView::keyPressEvent(QKeyEvent* event) {
    // Accepted so the key goes no further up; only the Escape case below ignores it again.
    event->accept();
    if (handOnFocus(*event))
        return;
    if (!book_.Enabled())
        return;
    // Shift state as in SheetViewEvents: 1 Shift, 2 Ctrl, 4 Alt, added.
    const int shift = shiftState(event->modifiers());
    int key = virtualKeyCode(*event);
    // Escape outside an entry may belong to the window, as it does on any other control.
    const bool windowsEscape = escapeToWindow_ && key == vk::Escape && shift == 0 && !isEditing();
    // A key that moves the cursor and that the open entry let through ends it on its own cell
    // before anything moves.
    if (isEditing() && endsEntry(key)) {
        finishEdit(key, shift);
        return;
    }
    // A key without a code (a character of another keyboard) is not offered to GridKeyDown,
    // where 0 would read as swallowed.
    if (key != 0 && events_.GridKeyDown) {
        events_.GridKeyDown(key, shift);
        // The handler swallowed the key.
        if (key == 0)
            return;
    }
    // Objects are only opened from outside an entry; inside one these keys belong to the editor.
    if (!isEditing() && openObjectAtCursor(key, shift))
        return;
    if (key == vk::Apps || (key == vk::F10 && shift == 1)) {
        // Within an entry the keys belong to the editor's own menu of its text.
        if (!isEditing())
            askForContextMenu();
        return;
    }
    // With Ctrl or Alt held no character is looked for, so such keys reach actOnKey; Shift alone
    // keeps the character, so Shift+Enter still arrives here as 13 with shift 1.
    int character = (shift & 6) ? 0 : characterCode(*event);
    if (character != 0) {
        if (events_.GridKeyPress)
            events_.GridKeyPress(character);
        // Ignoring the event lets Escape travel on to the window; a handler that set the character
        // to 0 leaves nothing to do.
        if (character == vk::Escape && windowsEscape)
            event->ignore();
        else if (character != 0)
            actOnCharacter(character, shift);
        return;
    }
    // Keys without a character: arrows, Page Up/Down, Home, End, F2; others fall through
    // unhandled.
    actOnKey(key, shift);
}

bool SheetView::handOnFocus(const QKeyEvent& event) {
    const bool tab = event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab;
    if (!tab || !(event.modifiers() & Qt::ControlModifier))
        return false;
    // Qt reports Shift+Tab as Key_Backtab, so either that key or Shift with Tab means backwards.
    const bool back = event.key() == Qt::Key_Backtab || (event.modifiers() & Qt::ShiftModifier);
    // The key counts as used whether or not the focus could move.
    passFocusOn(!back);
    return true;
}

void SheetView::keyReleaseEvent(QKeyEvent* event) {
    event->accept();
    // Auto-repeated releases are skipped so GridKeyUp fires once per real release.
    if (!book_.Enabled() || event->isAutoRepeat())
        return;
    int key = virtualKeyCode(*event);
    if (key != 0 && events_.GridKeyUp)
        events_.GridKeyUp(key, shiftState(event->modifiers()));
}

void SheetView::contextMenuEvent(QContextMenuEvent* event) {
    // The keys that ask for a menu were handled as they were pressed; a platform that also
    // reports them as a menu request must not open a second one.
    event->accept();
}

bool SheetView::openObjectAtCursor(int key, int shift) {
    const bool openKey = (key == vk::F4 && shift == 0) || (key == vk::Down && shift == 4);
    const bool space = key == vk::Space && shift == 0;
    if (!openKey && !space)
        return false;
    // The drop-down or check box standing over the active cell: the keys Qt's own take.
    const int row = book_.Row(), col = book_.Col();
    for (int n = 1; n <= book_.ObjectCount(); ++n) {
        const SheetObject& o = book_.Object(n);
        // The object's x1..x2 and y1..y2 must cross the cell's span [col, col+1] by [row, row+1]:
        // for col 3, x1 = 2 and x2 = 4 pass, while x2 = 3 fails, as an object ending at the cell's
        // left edge does not stand over it.
        const bool over = o.x1 < col + 1 && o.x2 > col && o.y1 < row + 1 && o.y2 > row;
        QWidget* control = objects_->control(n);
        if (!over || !o.visible || !o.enabled || !control || !control->isVisible())
            continue;
        // The first matching object in number order wins; a drop-down opens for any of the three
        // keys, Space included.
        if (auto* combo = qobject_cast<QComboBox*>(control)) {
            combo->showPopup();
            return true;
        }
        // A check box takes only Space; for F4 or Alt+Down the loop goes on to later objects.
        if (auto* box = qobject_cast<QCheckBox*>(control); box && space) {
            box->click();
            return true;
        }
    }
    // False lets the key go on to the usual handling, where Space begins an entry.
    return false;
}

void SheetView::askForContextMenu() {
    if (!events_.ContextMenu)
        return;
    const int row = book_.Row(), col = book_.Col();
    // Scrolled first so cellRect below gives the cell where it now shows.
    ensureVisible(row, col);
    const QRect area = viewport()->rect();
    const QPoint corner = cellRect(row, col).bottomLeft();
    // A cell only partly in view would put its corner outside the viewport; clamping keeps the
    // menu point on the grid.
    const QPoint inside(std::clamp(corner.x(), area.left(), area.right()),
                        std::clamp(corner.y(), area.top(), area.bottom()));
    events_.ContextMenu(row, col, viewport()->mapToGlobal(inside));
}

void SheetView::actOnCharacter(int key, int shift) {
    // Shift reverses Enter (up instead of down) and Tab (left instead of right).
    const bool back = shift & 1;
    switch (key) {
    case vk::Enter:
        moveBy(back ? -1 : 1, 0, false);
        return;
    case vk::Tab:
        moveBy(0, back ? -1 : 1, false);
        return;
    // Outside an entry Escape and Backspace do nothing.
    case vk::Escape:
    case vk::Backspace:
        return;
    default:
        break;
    }
    // Codes below 32 are control characters; any other begins an entry seeded with it, which
    // beginEdit may still refuse.
    if (key >= 32) {
        const QString typed = QChar(char16_t(key));
        beginEdit(&typed);
    }
}

void SheetView::actOnKey(int key, int shift) {
    const bool extend = shift & 1;
    // Ctrl only matters to Home and End; arrows and pages ignore it.
    const bool ctrl = shift & 2;
    switch (key) {
    case vk::Left:
        moveBy(0, -1, extend);
        break;
    case vk::Right:
        moveBy(0, 1, extend);
        break;
    case vk::Up:
        moveBy(-1, 0, extend);
        break;
    case vk::Down:
        moveBy(1, 0, extend);
        break;
    case vk::PageUp:
        pageBy(-1, extend);
        break;
    case vk::PageDown:
        pageBy(1, extend);
        break;
    case vk::Home:
        moveHome(ctrl, extend);
        break;
    case vk::End:
        moveEnd(ctrl, extend);
        break;
    case vk::F2:
        beginEdit(nullptr);
        break;
    default:
        break;
    }
}

// ---- Moving the cursor within the usable area

void SheetView::moveBy(int rows, int cols, bool extend) {
    const ViewLayout l = layout();
    int row = book_.Row(), col = book_.Col();
    if (extend) {
        // The far corner of the selection moves; the active cell stays as the anchor.
        const Range sel = book_.Selection();
        // With Shift the moving end is the corner not on the active cell: active (5,3) with rows
        // 2..5 selected moves from row 2.
        row = sel.row1 == book_.Row() ? sel.row2 : sel.row1;
        col = sel.col1 == book_.Col() ? sel.col2 : sel.col1;
    } else {
        // Leaving a merged range starts from its far edge in the direction of travel.
        const Range m = l.mergeOf(row, col);
        // Moving down from a merge of rows 4-6 starts at row 6, so the step lands on 7 rather than
        // back inside it.
        row = rows > 0 ? m.row2 : m.row1;
        col = cols > 0 ? m.col2 : m.col1;
    }
    if (rows != 0)
        row = l.stepRow(row, rows);
    if (cols != 0)
        col = l.stepCol(col, cols);
    moveTo(row, col, extend);
}

void SheetView::moveTo(int row, int col, bool extend) {
    const ViewLayout l = layout();
    // Clamping keeps any target, such as a page past the end, inside the usable area.
    row = std::clamp(row, l.minRow(), l.maxRow());
    col = std::clamp(col, l.minCol(), l.maxCol());
    if (extend) {
        // The active cell stays one corner; the target becomes the other.
        book_.SetSelection(book_.Row(), book_.Col(), row, col);
    } else {
        const Range m = l.mergeOf(row, col);
        if (m.row1 == m.row2 && m.col1 == m.col2)
            book_.SetActiveCell(row, col);
        else
            book_.SetSelection(m.row1, m.col1, m.row2, m.col2);
        // The anchor and the scrolling use the merge's top-left, where the cursor now stands.
        anchorRow_ = m.row1;
        anchorCol_ = m.col1;
        row = m.row1;
        col = m.col1;
    }
    ensureVisible(row, col);
}

void SheetView::scrollToCell(int row, int col) {
    ensureVisible(row, col);
}

void SheetView::ensureVisible(int row, int col) {
    const ViewLayout l = layout();
    const int top = l.topRowShowing(row);
    const int left = l.leftColShowing(col);
    // The book is only told when the scroll position really changes.
    if (top != book_.TopRow())
        book_.SetTopRow(top);
    if (left != book_.LeftCol())
        book_.SetLeftCol(left);
}

void SheetView::pageBy(int direction, bool extend) {
    const ViewLayout l = layout();
    const int page = l.pageRows();
    const int top =
        std::clamp(l.topRow() + direction * page, l.minRow(), std::max(l.minRow(), l.lastTopRow()));
    if (top != book_.TopRow())
        book_.SetTopRow(top);
    const Range sel = book_.Selection();
    const int from = extend ? (sel.row1 == book_.Row() ? sel.row2 : sel.row1) : book_.Row();
    const int col = extend ? (sel.col1 == book_.Col() ? sel.col2 : sel.col1) : book_.Col();
    // The cursor moves a full page from its row, or with Shift from the selection's far corner;
    // moveTo clamps the result.
    moveTo(from + direction * page, col, extend);
}

void SheetView::moveHome(bool ctrl, bool extend) {
    const ViewLayout l = layout();
    // The column is the first one stepCol reaches from just before minCol; with Ctrl the row also
    // goes to minRow.
    moveTo(ctrl ? l.minRow() : book_.Row(), l.stepCol(l.minCol() - 1, 1), extend);
}

void SheetView::moveEnd(bool ctrl, bool extend) {
    const ViewLayout l = layout();
    const SheetData& s = book_.sheetData(book_.Sheet());
    // The last used cell of the row (or, with Ctrl, of the sheet), kept in the usable area.
    auto lastUsedCol = [&](int row) {
        // Rows past the stored data have no used cells; 0 means none.
        if (row - 1 >= int(s.rows.size()))
            return 0;
        const auto& cells = s.rows[row - 1];
        for (int c = std::min(int(cells.size()), l.maxCol()); c >= l.minCol(); --c)
            if (!cells[c - 1].isBlank())
                return c;
        return 0;
    };
    int row = book_.Row();
    int col = lastUsedCol(row);
    // Row and column come from different rows: row 3 used up to col 5 and row 8 up to col 2 give
    // (8,5).
    if (ctrl) {
        row = l.minRow();
        col = 0;
        for (int r = l.minRow(); r <= std::min(l.maxRow(), s.usedRowCount()); ++r) {
            const int c = lastUsedCol(r);
            if (c > 0)
                row = r;
            col = std::max(col, c);
        }
    }
    // When nothing is used the column stays where it was.
    moveTo(row, col > 0 ? col : book_.Col(), extend);
}

} // namespace sheet
