#pragma once

#include "sheet/sheet_data.h"

#include <vector>

namespace sheet {

// Sizes of one sheet's rows and columns in drawing units. A unit is a logical pixel of a
// 96 dpi screen times the zoom, so that the screen and the printer share one layout.
class SheetGeometry {
public:
    SheetGeometry(const SheetData& sheet, double zoom) : sheet_(sheet), zoom_(zoom) {}

    double zoom() const { return zoom_; }
    double colWidth(int col) const; // 0 when hidden
    double rowHeight(int row) const;
    // Left edge of col measured from the left edge of origin (negative before it).
    double colOffset(int origin, int col) const;
    double rowOffset(int origin, int row) const;

    // Width of "0" in Arial 10, the unit of column widths, in 96 dpi logical pixels.
    static double digitWidth();
    // Width of a column of width256 (1/256 of a character) in 96 dpi logical pixels.
    static double columnPixels(int width256);
    // Height of a row of twips in 96 dpi logical pixels.
    static double rowPixels(int twips) { return twips / 15.0; }

private:
    const SheetData& sheet_;
    double zoom_;
};

// Rows or columns laid out one after another from a start position: the numbers shown,
// hidden ones left out, and their edges.
struct Axis {
    std::vector<int> index;   // row or column numbers
    std::vector<double> edge; // edge[i] is where index[i] starts; one more for the end

    bool empty() const { return index.empty(); }
    int first() const { return index.front(); }
    int last() const { return index.back(); }
    double start() const { return edge.front(); }
    double end() const { return edge.back(); }
    // Position in index of the entry covering pos, or -1.
    int find(double pos) const;
    // Position in index of row or column n, or -1 when not shown.
    int positionOf(int n) const;
};

// Columns first..last from start, stopping once past limit (the last one may be cut).
Axis layoutColumns(const SheetGeometry& geometry, int first, int last, double start, double limit);
Axis layoutRows(const SheetGeometry& geometry, int first, int last, double start, double limit);

} // namespace sheet
