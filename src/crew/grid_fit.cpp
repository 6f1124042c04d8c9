/*
 * Sizes a grid to an exact block of cells: the block's pixel span at the book's current view
 * scale, plus the viewport frame, plus any extra width.
 */
#include "crew/grid_fit.h"

#include "sheet/book.h"
#include "sheet/view/sheet_geometry.h"
#include "sheet/view/sheet_view.h"

#include <cmath>

namespace crew {

QSize GridSizeFor(const sheet::SheetView& grid, int firstRow, int lastRow, int firstCol,
                  int lastCol, int extraWidth) {
    const sheet::Book& book = grid.book();
    const sheet::SheetGeometry geometry(book.sheetData(book.Sheet()), book.ViewScale() / 100.0);
    // The offsets run to lastCol + 1 and lastRow + 1 so the last column and row count whole; ceil
    // keeps a fractional pixel from clipping them.
    const QSize cells(int(std::ceil(geometry.colOffset(firstCol, lastCol + 1))),
                      int(std::ceil(geometry.rowOffset(firstRow, lastRow + 1))));
    // The frame around the viewport, whatever the style draws.
    const QSize frame = grid.size() - grid.maximumViewportSize();
    return cells + frame + QSize(extraWidth, 0);
}

} // namespace crew
