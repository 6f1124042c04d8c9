#pragma once

#include "sheet/sheet_data.h"
#include "sheet/view/cell_painter.h"
#include "sheet/view/sheet_view_events.h"

#include <QAbstractScrollArea>

#include <memory>
#include <vector>

class QTimer;

namespace sheet {

class Book;
class CellEditor;
class SheetObjectControls;
class ViewLayout;

// The grid: shows the current sheet of a Book and turns the user's mouse and keys into the
// events of SheetViewEvents. It holds no data of its own; everything it shows and every
// change it makes goes through the Book, so that a program moving the cursor or changing
// cells sees the same state the user does. The Book must outlive the view.
class SheetView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit SheetView(Book& book, QWidget* parent = nullptr);
    ~SheetView() override;

    Book& book() const { return book_; }
    SheetViewEvents& events() { return events_; }

    // For the owner and for tests: where a cell is in viewport coordinates, whether the
    // in-place editor is open, and the controls standing for in-sheet objects (from 1).
    QRect cellRect(int row, int col) const;
    QRect columnHeadingRect(int col) const;
    QRect rowHeadingRect(int row) const;
    bool isEditing() const;
    QWidget* cellEditor() const;
    QWidget* objectControl(int n) const;
    // Ends an open edit as Enter would, without moving.
    void commitEdit();
    // Scrolls as little as needed to bring the cell into view. The cursor moves a program
    // makes through the Book never scroll by themselves; a window that wants the user to see
    // the cell it chose asks for it here.
    void scrollToCell(int row, int col);
    // How each text of the cells in view shows at the grid's present size: whole, as "#"s or
    // cut off. Decided by the same code that draws them.
    std::vector<CellTextFit> textFitsInView() const;
    // Whether Tab and Shift+Tab move the cursor between cells (the default, as in a
    // spreadsheet) or hand the focus on to the window's next or previous control, for a grid
    // the user only reads. Ctrl+Tab and Ctrl+Shift+Tab always hand it on.
    void setTabKeyNavigation(bool on) { tabKeyNavigation_ = on; }
    bool tabKeyNavigation() const { return tabKeyNavigation_; }
    // Whether Escape outside an entry goes on to the window (as from any other control) or
    // is kept by the grid (the default). Within an entry Escape always gives the entry up.
    void setEscapeToWindow(bool on) { escapeToWindow_ = on; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    ViewLayout layout() const;
    // Book signals.
    void onLayoutChanged();
    void onCellsChanged();
    void onPositionChanged();
    void onObjectsChanged();
    void onFocusChanged();
    void applyViewOptions();
    void updateScrollBars();
    void placeChildren();
    void scheduleRepaint();
    void paintSelection(QPainter& painter, const ViewLayout& layout);

    // Moving and selecting (sheet_view_input.cpp).
    void moveBy(int rows, int cols, bool extend);
    void moveTo(int row, int col, bool extend);
    void moveHome(bool ctrl, bool extend);
    void moveEnd(bool ctrl, bool extend);
    void pageBy(int direction, bool extend);
    void ensureVisible(int row, int col);
    void actOnCharacter(int key, int shift);
    void actOnKey(int key, int shift);
    void askForContextMenu();
    // Ctrl+Tab and Ctrl+Shift+Tab: an open entry ends on its own cell, then the focus moves on.
    bool handOnFocus(const QKeyEvent& event);
    bool passFocusOn(bool next);
    // F4, Alt+Down or Space on a cell under an in-sheet drop-down opens its list; Space on
    // one under a check box ticks it. False when no such object stands there.
    bool openObjectAtCursor(int key, int shift);

    // In-place editing (sheet_view_editing.cpp). With typed, an entry begun by typing that
    // arrows end; without, an edit of the cell's value in which they move the caret.
    void beginEdit(const QString* typed);
    void finishEdit(int moveKey, int shift);
    // Keys that end an entry and then move the cursor.
    static bool endsEntry(int key);
    void cancelEdit();
    void closeEditor();

    Book& book_;
    SheetViewEvents events_;
    std::unique_ptr<SheetObjectControls> objects_;
    CellEditor* editor_ = nullptr;
    int editRow_ = 0, editCol_ = 0, editSheet_ = 0;
    bool finishing_ = false;
    bool dragging_ = false;
    bool tabKeyNavigation_ = true;
    bool escapeToWindow_ = false;
    int anchorRow_ = 1, anchorCol_ = 1;
    bool focusInside_ = false;
    bool syncingScrollBars_ = false;
    QTimer* repaintWatch_ = nullptr;
    // Last position reported, so that SelectionChange fires once per real move.
    int lastSheet_ = 0, lastRow_ = 0, lastCol_ = 0;
    Range lastSelection_;
};

} // namespace sheet
