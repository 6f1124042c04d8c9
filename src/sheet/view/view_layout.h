#pragma once

#include "sheet/sheet_data.h"
#include "sheet/view/sheet_geometry.h"

#include <QRectF>
#include <QSizeF>

class QPaintDevice;

namespace sheet {

class Book;

// Where everything of the current sheet sits in the grid's viewport for the book's present
// state: headings, the visible rows and columns of the usable area, and the reverse (which
// cell is under a point). Cheap to build, so it is built afresh whenever needed and never
// goes stale.
class ViewLayout {
public:
    ViewLayout(const Book& book, QSizeF viewport, const QPaintDevice* device);

    enum class Area { None, Cell, ColumnHeading, RowHeading, Corner };
    struct Hit {
        Area area = Area::None;
        int row = 0, col = 0;
    };

    double zoom() const { return geometry_.zoom(); }
    double headingWidth() const { return headingWidth_; }
    double headingHeight() const { return headingHeight_; }
    const Axis& rows() const { return rows_; }
    const Axis& cols() const { return cols_; }
    int topRow() const { return topRow_; }
    int leftCol() const { return leftCol_; }
    int minRow() const { return minRow_; }
    int maxRow() const { return maxRow_; }
    int minCol() const { return minCol_; }
    int maxCol() const { return maxCol_; }
    // The part of the viewport that shows cells.
    QRectF cellArea() const;

    Hit hitTest(QPointF pos) const;
    // Rectangle of a cell or range, merged ranges widened to their whole; may lie outside
    // the viewport.
    QRectF cellRect(int row, int col) const;
    QRectF rangeRect(const Range& range) const;
    // Viewport position of a point in column/row coordinates (1.5: middle of column 1).
    double xOf(double colCoord) const;
    double yOf(double rowCoord) const;

    // The range a cell belongs to: its merged range, or the cell alone.
    Range mergeOf(int row, int col) const;

    // Scrolling: the largest top row / left column that still fills the view, and the top row
    // / left column that brings a row / column fully into view with the least movement.
    int lastTopRow() const;
    int lastLeftCol() const;
    int topRowShowing(int row) const;
    int leftColShowing(int col) const;
    // Rows that fit fully in the view from the top row (at least 1).
    int pageRows() const;
    // The next shown row / column from one in the direction of delta (1 or -1) within the
    // usable area; at its edge the one given, kept inside it.
    int stepRow(int row, int delta) const;
    int stepCol(int col, int delta) const;

private:
    const SheetData& sheet_;
    SheetGeometry geometry_;
    QSizeF viewport_;
    double headingWidth_ = 0, headingHeight_ = 0;
    int minRow_, maxRow_, minCol_, maxCol_, topRow_, leftCol_;
    Axis rows_, cols_;
};

} // namespace sheet
