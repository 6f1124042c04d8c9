/*
 * Turns a sheet's stored column widths, in 1/256 of a digit width, and row heights, in twips, into
 * drawing units at a zoom. It also lays runs of rows or columns into Axis objects of numbers and
 * edges. Each size is rounded on its own, so every edge is a whole unit and summed offsets match
 * drawn positions. The Axis lookups use binary search, which relies on layout producing ascending
 * numbers and edges.
 */
#include "sheet/view/sheet_geometry.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>

#include <algorithm>
#include <cmath>

namespace sheet {

double SheetGeometry::digitWidth() {
    // Computed once per process. The fallback of 7 is used when the font reports no width.
    static const double width = [] {
        // Measured on an image of 96 dpi so that the result is the same on every screen.
        QImage image(1, 1, QImage::Format_ARGB32);
        image.setDotsPerMeterX(qRound(96 / 0.0254));
        image.setDotsPerMeterY(qRound(96 / 0.0254));
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(10);
        const double w = QFontMetricsF(font, &image).horizontalAdvance(QLatin1Char('0'));
        return w > 0 ? w : 7.0;
    }();
    return width;
}

double SheetGeometry::columnPixels(int width256) {
    return width256 * digitWidth() / 256.0;
}

double SheetGeometry::colWidth(int col) const {
    if (col < 1 || col > kMaxCols || sheet_.columnHidden[col - 1])
        return 0;
    // A width256 of 2560 with a digit width of 7 gives 70 units, and 105 at zoom 1.5.
    return std::round(columnPixels(sheet_.columnWidths[col - 1]) * zoom_);
}

double SheetGeometry::rowHeight(int row) const {
    if (row < 1 || row > kMaxRows)
        return 0;
    return std::round(rowPixels(sheet_.rowHeight(row)) * zoom_);
}

// Sums one column at a time, so the cost grows with the distance. A col before origin gives a
// negative sum.
double SheetGeometry::colOffset(int origin, int col) const {
    double x = 0;
    for (int c = origin; c < col; ++c)
        x += colWidth(c);
    for (int c = col; c < origin; ++c)
        x -= colWidth(c);
    return x;
}

double SheetGeometry::rowOffset(int origin, int row) const {
    double y = 0;
    for (int r = origin; r < row; ++r)
        y += rowHeight(r);
    for (int r = row; r < origin; ++r)
        y -= rowHeight(r);
    return y;
}

// A pos exactly on an edge belongs to the entry that starts there, and the last edge itself is
// outside. With edges 0, 20, 50, pos 20 gives 1 and pos 50 gives -1.
int Axis::find(double pos) const {
    if (index.empty() || pos < edge.front() || pos >= edge.back())
        return -1;
    const auto it = std::upper_bound(edge.begin(), edge.end(), pos);
    return int(it - edge.begin()) - 1;
}

// Relies on index being in ascending order.
int Axis::positionOf(int n) const {
    const auto it = std::lower_bound(index.begin(), index.end(), n);
    return it != index.end() && *it == n ? int(it - index.begin()) : -1;
}

namespace {
template <typename Size> Axis layout(Size size, int first, int last, double start, double limit) {
    Axis axis;
    double pos = start;
    axis.edge.push_back(pos);
    // Stops once pos reaches limit, so the last entry taken may run past it. Entries of size 0 add
    // neither a number nor an edge. An empty run gives one edge and no numbers.
    for (int n = first; n <= last && pos < limit; ++n) {
        const double s = size(n);
        if (s <= 0)
            continue;
        axis.index.push_back(n);
        pos += s;
        axis.edge.push_back(pos);
    }
    return axis;
}
} // namespace

Axis layoutColumns(const SheetGeometry& geometry, int first, int last, double start, double limit) {
    return layout([&](int c) { return geometry.colWidth(c); }, first, last, start, limit);
}

Axis layoutRows(const SheetGeometry& geometry, int first, int last, double start, double limit) {
    return layout([&](int r) { return geometry.rowHeight(r); }, first, last, start, limit);
}

} // namespace sheet
