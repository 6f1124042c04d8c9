#include "sheet/view/sheet_view.h"

#include "sheet/book.h"
#include "sheet/view/cell_editor.h"
#include "sheet/view/sheet_object_controls.h"
#include "sheet/view/view_layout.h"

#include <QApplication>
#include <QCursor>
#include <QPixmap>
#include <QScrollBar>
#include <QTimer>

namespace sheet {

SheetView::SheetView(Book& book, QWidget* parent) : QAbstractScrollArea(parent), book_(book) {
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::StyledPanel);
    objects_ = std::make_unique<SheetObjectControls>(book_, viewport(), events_);
    repaintWatch_ = new QTimer(this);
    repaintWatch_->setInterval(20);
    // The book says nothing when its repaint switch comes back on without pending cell or
    // layout changes, so the view looks for it while it owes a repaint.
    connect(repaintWatch_, &QTimer::timeout, this, [this] {
        if (!book_.Repaint())
            return;
        repaintWatch_->stop();
        objects_->sync();
        updateScrollBars();
        placeChildren();
        viewport()->update();
    });
    connect(&book_, &Book::layoutChanged, this, &SheetView::onLayoutChanged, Qt::DirectConnection);
    connect(&book_, &Book::cellsChanged, this, &SheetView::onCellsChanged, Qt::DirectConnection);
    connect(&book_, &Book::positionChanged, this, &SheetView::onPositionChanged,
            Qt::DirectConnection);
    connect(&book_, &Book::objectsChanged, this, &SheetView::onObjectsChanged,
            Qt::DirectConnection);
    // Whatever moves the cursor (the window's own code included) ends an open entry on its
    // own cell first: the window's checks read the entry's cell from the cursor.
    connect(
        &book_, &Book::aboutToMove, this,
        [this](int sheet, int row, int col) {
            if (isEditing() && (sheet != editSheet_ || row != editRow_ || col != editCol_))
                finishEdit(0, 0);
        },
        Qt::DirectConnection);
    connect(qApp, &QApplication::focusChanged, this, [this] { onFocusChanged(); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (!syncingScrollBars_ && value != book_.TopRow())
            book_.SetTopRow(value);
    });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (!syncingScrollBars_ && value != book_.LeftCol())
            book_.SetLeftCol(value);
    });
    lastSheet_ = book_.Sheet();
    lastRow_ = book_.Row();
    lastCol_ = book_.Col();
    lastSelection_ = book_.Selection();
    applyViewOptions();
    objects_->sync();
    updateScrollBars();
}

SheetView::~SheetView() {
    // Children die after this body; nothing they or the book do may reach the view then.
    disconnect(qApp, nullptr, this, nullptr);
    disconnect(&book_, nullptr, this, nullptr);
    if (editor_)
        editor_->setOpen(false);
    repaintWatch_->stop();
}

ViewLayout SheetView::layout() const {
    return ViewLayout(book_, viewport()->size(), viewport());
}

QSize SheetView::sizeHint() const {
    return QSize(480, 320);
}

QRect SheetView::cellRect(int row, int col) const {
    return layout().cellRect(row, col).toAlignedRect();
}

QRect SheetView::columnHeadingRect(int col) const {
    const ViewLayout l = layout();
    const QRectF cell = l.cellRect(l.topRow(), col);
    return QRectF(cell.left(), 0, cell.width(), l.headingHeight()).toAlignedRect();
}

QRect SheetView::rowHeadingRect(int row) const {
    const ViewLayout l = layout();
    const QRectF cell = l.cellRect(row, l.leftCol());
    return QRectF(0, cell.top(), l.headingWidth(), cell.height()).toAlignedRect();
}

QWidget* SheetView::objectControl(int n) const {
    return objects_->control(n);
}

void SheetView::onLayoutChanged() {
    applyViewOptions();
    objects_->sync();
    updateScrollBars();
    placeChildren();
    scheduleRepaint();
}

void SheetView::onCellsChanged() {
    scheduleRepaint();
}

void SheetView::onPositionChanged() {
    const Range selection = book_.Selection();
    const bool moved = book_.Sheet() != lastSheet_ || book_.Row() != lastRow_ ||
                       book_.Col() != lastCol_ || selection != lastSelection_;
    if (book_.Sheet() != lastSheet_)
        objects_->sync();
    lastSheet_ = book_.Sheet();
    lastRow_ = book_.Row();
    lastCol_ = book_.Col();
    lastSelection_ = selection;
    // Bulk changes move the cursor row by row with repaint off; the book tells the view to
    // lay out once when repaint comes back on.
    if (book_.Repaint()) {
        updateScrollBars();
        placeChildren();
    }
    scheduleRepaint();
    if (moved && events_.SelectionChange)
        events_.SelectionChange();
}

void SheetView::onObjectsChanged() {
    if (!book_.Repaint()) {
        scheduleRepaint();
        return;
    }
    objects_->sync();
    objects_->place(layout());
}

void SheetView::onFocusChanged() {
    // Taken from where the focus is now, not from the signal: a focus change made inside a
    // handler of another one is told out of order, and the last word must be the real one.
    const QWidget* focus = QApplication::focusWidget();
    const bool inside = focus && (focus == this || isAncestorOf(focus));
    if (inside == focusInside_)
        return;
    focusInside_ = inside;
    viewport()->update();
    if (inside && events_.GotFocus)
        events_.GotFocus();
    else if (!inside && events_.LostFocus)
        events_.LostFocus();
}

void SheetView::scheduleRepaint() {
    if (book_.Repaint()) {
        viewport()->update();
        return;
    }
    if (!repaintWatch_->isActive())
        repaintWatch_->start();
}

void SheetView::applyViewOptions() {
    const ViewOptions& v = book_.view();
    setEnabled(v.enabled);
    auto policy = [](int option) {
        return option == 0   ? Qt::ScrollBarAlwaysOff
               : option == 1 ? Qt::ScrollBarAlwaysOn
                             : Qt::ScrollBarAsNeeded;
    };
    setVerticalScrollBarPolicy(policy(v.showVScrollBar));
    setHorizontalScrollBarPolicy(policy(v.showHScrollBar));
    QCursor cursor(Qt::ArrowCursor);
    if (v.mousePointer == 99 && !v.customCursorFile.isEmpty()) {
        const QPixmap image(v.customCursorFile);
        // A pointing hand points with the top of its finger, a little right of the left edge.
        if (!image.isNull())
            cursor = QCursor(image, image.width() / 5, 0);
    }
    viewport()->setCursor(cursor);
}

void SheetView::updateScrollBars() {
    const ViewLayout l = layout();
    // Measured without the bars as well: a grid whose usable area fits when no bar takes room
    // needs none, else bars shown while it was small would keep themselves needed.
    const ViewLayout bare(book_, maximumViewportSize(), viewport());
    const bool fits = bare.lastTopRow() <= bare.minRow() && bare.lastLeftCol() <= bare.minCol();
    syncingScrollBars_ = true;
    QScrollBar* v = verticalScrollBar();
    v->setRange(l.minRow(), std::max(fits ? l.minRow() : l.lastTopRow(), l.topRow()));
    v->setPageStep(l.pageRows());
    v->setSingleStep(1);
    v->setValue(l.topRow());
    QScrollBar* h = horizontalScrollBar();
    h->setRange(l.minCol(), std::max(fits ? l.minCol() : l.lastLeftCol(), l.leftCol()));
    h->setPageStep(std::max(1, int(l.cols().index.size()) - 1));
    h->setSingleStep(1);
    h->setValue(l.leftCol());
    syncingScrollBars_ = false;
}

void SheetView::placeChildren() {
    const ViewLayout l = layout();
    objects_->place(l);
    if (isEditing())
        editor_->setGeometry(l.cellRect(editRow_, editCol_).toAlignedRect());
}

void SheetView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
    placeChildren();
}

void SheetView::scrollContentsBy(int, int) {
    // Scrolling goes through the book's TopRow and LeftCol; the next paint shows it.
}

bool SheetView::focusNextPrevChild(bool next) {
    // Tab moves between cells, as in a spreadsheet, rather than out of the grid, unless the
    // window asked for it to move on.
    if (tabKeyNavigation_)
        return false;
    return passFocusOn(next);
}

bool SheetView::passFocusOn(bool next) {
    // An open entry ends on its own cell before the focus moves on.
    if (isEditing())
        finishEdit(0, 0);
    return QAbstractScrollArea::focusNextPrevChild(next);
}

} // namespace sheet
