/*
 * Computes where the current sheet's headings, rows and columns sit in the viewport, and answers
 * position queries against that. The constructor clamps the scroll position into the usable area
 * and sizes the column heading from the heading font. It then lays out the visible rows below that
 * heading, sizes the row heading from the row labels, and lays out the columns last, because they
 * start where the row heading ends. Rectangles and coordinates come from SheetGeometry offsets
 * counted from the top row and left column. The scrolling helpers share firstFitting to find how
 * far back a run of rows or columns still fits.
 */
#include "sheet/view/view_layout.h"

#include "sheet/book.h"
#include "sheet/view/cell_painter.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace sheet {

ViewLayout::ViewLayout(const Book& book, QSizeF viewport, const QPaintDevice* device)
    : sheet_(book.sheetData(book.Sheet())), geometry_(sheet_, book.ViewScale() / 100.0),
      viewport_(viewport) {
    minRow_ = sheet_.minRow;
    // Taking the max keeps each maximum at or above its minimum, which std::clamp below requires.
    maxRow_ = std::max(sheet_.minRow, sheet_.maxRow);
    minCol_ = sheet_.minCol;
    maxCol_ = std::max(sheet_.minCol, sheet_.maxCol);
    topRow_ = std::clamp(sheet_.topRow, minRow_, maxRow_);
    leftCol_ = std::clamp(sheet_.leftCol, minCol_, maxCol_);
    const ViewOptions& view = book.view();
    const double zoom = geometry_.zoom();
    const int sheet = book.Sheet();
    // Without a heading style, a default Font is measured.
    const Font headingFont = book.HasHeadingStyle(sheet) ? book.HeadingStyle(sheet).font : Font{};
    const QFontMetricsF fm(cellFont(headingFont, zoom, device), device);
    // The heading is as tall as the larger of a default row at this zoom plus 3 pixels and the
    // font height plus 4 zoomed pixels, so a large heading font makes it taller.
    if (view.showColHeading)
        headingHeight_ =
            std::max(std::round(SheetGeometry::rowPixels(kDefaultRowHeight) * zoom) + 3,
                     std::ceil(fm.height() + 4 * zoom));
    // Rows are laid out only after headingHeight_ is known, because they start below it.
    rows_ = layoutRows(geometry_, topRow_, maxRow_, headingHeight_, viewport.height());
    if (view.showRowHeading) {
        // Starting from maxRow's number keeps the heading at least as wide as the largest row
        // number, even when that row is not visible.
        double width = fm.horizontalAdvance(QString::number(maxRow_));
        for (int row : rows_.index)
            width = std::max(width, fm.horizontalAdvance(rowHeadingText(sheet_, row)));
        // A margin of 10 zoomed pixels is added, then rounded up to whole pixels.
        headingWidth_ = std::ceil(width + 10 * zoom);
    }
    // Columns come last because they start at headingWidth_, which depends on the rows laid out
    // above.
    cols_ = layoutColumns(geometry_, leftCol_, maxCol_, headingWidth_, viewport.width());
}

QRectF ViewLayout::cellArea() const {
    // Clamping at 0 keeps the size from going negative when the headings take more room than the
    // viewport.
    return QRectF(headingWidth_, headingHeight_, std::max(0.0, viewport_.width() - headingWidth_),
                  std::max(0.0, viewport_.height() - headingHeight_));
}

ViewLayout::Hit ViewLayout::hitTest(QPointF pos) const {
    Hit hit;
    const bool inColHeading = pos.y() >= 0 && pos.y() < headingHeight_;
    const bool inRowHeading = pos.x() >= 0 && pos.x() < headingWidth_;
    // A negative index means the point is on no visible row or column, as the checks below rely
    // on.
    const int i = rows_.find(pos.y());
    const int j = cols_.find(pos.x());
    // A point in both headings is the corner; in one heading only the other axis must hit; any
    // other miss leaves Hit at None.
    if (inColHeading && inRowHeading) {
        hit.area = Area::Corner;
    } else if (inColHeading) {
        if (j >= 0)
            hit = {Area::ColumnHeading, 0, cols_.index[j]};
    } else if (inRowHeading) {
        if (i >= 0)
            hit = {Area::RowHeading, rows_.index[i], 0};
    } else if (i >= 0 && j >= 0) {
        hit = {Area::Cell, rows_.index[i], cols_.index[j]};
    }
    return hit;
}

Range ViewLayout::mergeOf(int row, int col) const {
    // The merges are searched in order and the first one holding the cell is returned.
    for (const Range& m : sheet_.merges)
        if (m.contains(row, col))
            return m;
    return Range{row, col, row, col};
}

QRectF ViewLayout::rangeRect(const Range& range) const {
    Range r = range;
    // A selection that touches merged ranges covers them whole.
    for (const Range& m : sheet_.merges)
        if (m.row1 <= r.row2 && m.row2 >= r.row1 && m.col1 <= r.col2 && m.col2 >= r.col1) {
            r.row1 = std::min(r.row1, m.row1);
            r.col1 = std::min(r.col1, m.col1);
            r.row2 = std::max(r.row2, m.row2);
            r.col2 = std::max(r.col2, m.col2);
        }
    // The position is the heading plus the span from the first shown column or row to the range's
    // start; the size spans the range, with +1 so the last column or row is included.
    const double x = headingWidth_ + geometry_.colOffset(leftCol_, r.col1);
    const double y = headingHeight_ + geometry_.rowOffset(topRow_, r.row1);
    return QRectF(x, y, geometry_.colOffset(r.col1, r.col2 + 1),
                  geometry_.rowOffset(r.row1, r.row2 + 1));
}

QRectF ViewLayout::cellRect(int row, int col) const {
    return rangeRect(mergeOf(row, col));
}

double ViewLayout::xOf(double colCoord) const {
    // The integer part picks the column and the fraction a share of its width: at 2.25, with
    // column 2 being 40 pixels wide, the point lands 10 pixels into column 2. The clamp keeps the
    // column within 1 to kMaxCols.
    const int c = std::clamp(int(std::floor(colCoord)), 1, kMaxCols);
    return headingWidth_ + geometry_.colOffset(leftCol_, c) +
           (colCoord - c) * geometry_.colWidth(c);
}

double ViewLayout::yOf(double rowCoord) const {
    const int r = std::clamp(int(std::floor(rowCoord)), 1, kMaxRows);
    return headingHeight_ + geometry_.rowOffset(topRow_, r) +
           (rowCoord - r) * geometry_.rowHeight(r);
}

namespace {
// First index of a run ending at last whose sizes fit in avail (at least last itself).
template <typename Size> int firstFitting(Size size, int lo, int last, double avail) {
    // The run starts with last alone, so last is returned even when it is larger than avail.
    double sum = size(last);
    int first = last;
    // For example, with heights of 20, avail 50 and last 10: the sum is 20, adding 9 makes 40, and
    // adding 8 would make 60, so 9 is returned.
    while (first > lo && sum + size(first - 1) <= avail) {
        --first;
        sum += size(first);
    }
    return first;
}
} // namespace

// A top row past this one would leave empty space below maxRow.
int ViewLayout::lastTopRow() const {
    const double avail = viewport_.height() - headingHeight_;
    return firstFitting([&](int r) { return geometry_.rowHeight(r); }, minRow_, maxRow_, avail);
}

int ViewLayout::lastLeftCol() const {
    const double avail = viewport_.width() - headingWidth_;
    return firstFitting([&](int c) { return geometry_.colWidth(c); }, minCol_, maxCol_, avail);
}

int ViewLayout::topRowShowing(int row) const {
    // A row above the top becomes the new top row.
    if (row <= topRow_)
        return row;
    const double avail = viewport_.height() - headingHeight_;
    // When the row's bottom edge already fits in the view, the view does not move.
    if (geometry_.rowOffset(topRow_, row + 1) <= avail)
        return topRow_;
    // Otherwise this is the smallest scroll that puts the row at the bottom of the view.
    return firstFitting([&](int r) { return geometry_.rowHeight(r); }, topRow_, row, avail);
}

int ViewLayout::leftColShowing(int col) const {
    if (col <= leftCol_)
        return col;
    const double avail = viewport_.width() - headingWidth_;
    if (geometry_.colOffset(leftCol_, col + 1) <= avail)
        return leftCol_;
    return firstFitting([&](int c) { return geometry_.colWidth(c); }, leftCol_, col, avail);
}

int ViewLayout::pageRows() const {
    int count = 0;
    // Each pair of neighbouring edges bounds a row, and a row counts only when its lower edge is
    // within the viewport, so a row cut off at the bottom is left out.
    for (std::size_t i = 0; i + 1 < rows_.edge.size(); ++i)
        if (rows_.edge[i + 1] <= viewport_.height())
            ++count;
    // The count is at least 1, so paging always moves.
    return std::max(1, count);
}

int ViewLayout::stepRow(int row, int delta) const {
    // Zero-height rows are skipped: from row 5 going down with row 6 at zero height, the result is
    // 7.
    for (int r = row + delta; r >= minRow_ && r <= maxRow_; r += delta)
        if (geometry_.rowHeight(r) > 0)
            return r;
    // When no shown row remains in that direction, the starting row is returned, clamped into the
    // usable area.
    return std::clamp(row, minRow_, maxRow_);
}

int ViewLayout::stepCol(int col, int delta) const {
    for (int c = col + delta; c >= minCol_ && c <= maxCol_; c += delta)
        if (geometry_.colWidth(c) > 0)
            return c;
    return std::clamp(col, minCol_, maxCol_);
}

} // namespace sheet
