/*
 * Draws the grid's viewport in layers and measures how cell texts fit. paintEvent builds a fresh
 * ViewLayout and fills the background. paintCells then draws the visible cells and the selection
 * goes over them. The column headings, row headings and their corner come last, so they sit over
 * anything drawn in their place. textFitsInView runs the same cell painting on an off-screen image
 * with a fits list attached, which gives the caller text measurements without drawing to the
 * screen.
 */
#include "sheet/view/sheet_view.h"

#include "sheet/book.h"
#include "sheet/view/cell_painter.h"
#include "sheet/view/view_layout.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace sheet {

void SheetView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    // A layout is built for each paint, so the drawing follows the current scroll position, zoom
    // and viewport size.
    const ViewLayout l = layout();
    // Beyond the usable area the grid shows an empty background, as past a sheet's end.
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Window));
    const int sheet = book_.Sheet();
    GridPaintOptions options;
    options.zoom = l.zoom();
    options.gridLines = book_.view().showGridLines;
    options.cacheTexts = true;
    options.firstCol = l.minCol();
    options.lastCol = l.maxCol();
    paintCells(painter, book_, sheet, l.rows(), l.cols(), options);
    paintSelection(painter, l);
    const SheetData& data = book_.sheetData(sheet);
    // Null when the sheet has no heading style of its own; the heading painters receive that null.
    const Style* headings = book_.HasHeadingStyle(sheet) ? &book_.HeadingStyle(sheet) : nullptr;
    // ViewLayout leaves a hidden heading at 0, so a zero height or width skips that heading.
    if (l.headingHeight() > 0)
        paintColumnHeadings(painter, data, headings, l.cols(), 0, l.headingHeight(), l.zoom());
    if (l.headingWidth() > 0)
        paintRowHeadings(painter, data, headings, l.rows(), 0, l.headingWidth(), l.zoom());
    // The corner exists only where both headings meet.
    if (l.headingHeight() > 0 && l.headingWidth() > 0)
        paintHeadingCorner(painter, headings, QRectF(0, 0, l.headingWidth(), l.headingHeight()));
}

std::vector<CellTextFit> SheetView::textFitsInView() const {
    std::vector<CellTextFit> fits;
    // Drawn off screen on an image of the viewport's size and resolution, so that fonts measure
    // as they do on the screen.
    QImage image(viewport()->size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32);
    // Logical DPI is per inch, and dividing by 0.0254 metres per inch gives dots per metre: for
    // example, 96 dpi gives 3779.5, which rounds to 3780.
    image.setDotsPerMeterX(qRound(viewport()->logicalDpiX() / 0.0254));
    image.setDotsPerMeterY(qRound(viewport()->logicalDpiY() / 0.0254));
    QPainter painter(&image);
    const ViewLayout l = layout();
    GridPaintOptions options;
    options.zoom = l.zoom();
    options.gridLines = book_.view().showGridLines;
    options.cacheTexts = true;
    options.firstCol = l.minCol();
    options.lastCol = l.maxCol();
    // paintCells fills fits through this pointer while it draws; visible passes it the viewport's
    // cell area.
    options.fits = &fits;
    options.visible = l.cellArea();
    paintCells(painter, book_, book_.Sheet(), l.rows(), l.cols(), options);
    return fits;
}

void SheetView::paintSelection(QPainter& painter, const ViewLayout& l) {
    if (!book_.view().showSelections || l.rows().empty() || l.cols().empty())
        return;
    // Only the part near the view matters; a whole-sheet selection is cut to it.
    Range sel = book_.Selection();
    // Clamped to one row or column beyond each visible edge: with rows 10 to 30 shown, a selection
    // of rows 1 to 1000 becomes 9 to 31, and the edges that lie past the view fall under the clip.
    sel.row1 = std::max(sel.row1, l.topRow() - 1);
    sel.row2 = std::min(sel.row2, l.rows().last() + 1);
    sel.col1 = std::max(sel.col1, l.leftCol() - 1);
    sel.col2 = std::min(sel.col2, l.cols().last() + 1);
    // After clamping this is empty when the selection lies wholly before or after the visible rows
    // or columns.
    if (sel.row1 > sel.row2 || sel.col1 > sel.col2)
        return;
    painter.save();
    const QRectF area = l.cellArea();
    // The clip keeps the shade and outline off the headings, running from the cell area's top-left
    // corner to the end() of each axis.
    painter.setClipRect(QRectF(area.topLeft(), QSizeF(l.cols().end(), l.rows().end()) -
                                                   QSizeF(area.left(), area.top())));
    const QRectF selRect = l.rangeRect(sel);
    const QRectF activeRect = l.cellRect(book_.Row(), book_.Col());
    // A selection that fits inside the active cell (the cell alone, or inside its merge) gets no
    // shade; otherwise the active cell is cut out of the shading.
    if (!activeRect.contains(selRect)) {
        QPainterPath shade;
        shade.addRect(selRect);
        QPainterPath active;
        active.addRect(activeRect);
        painter.fillPath(shade.subtracted(active), QColor(33, 115, 70, 40));
    }
    // The 2-pixel border scales with zoom, so at 1.5 it is 3 pixels wide; mitre joins keep its
    // corners square.
    QPen pen(QColor(33, 115, 70), 2 * l.zoom());
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The rectangle is inset by a pixel so that a 2-pixel pen centred on the edge lies inside the
    // selection's rectangle.
    painter.drawRect(selRect.adjusted(1, 1, -1, -1));
    painter.restore();
}

} // namespace sheet
