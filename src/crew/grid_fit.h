#pragma once

#include <QSize>

namespace sheet {
class SheetView;
}

namespace crew {

// The size at which a grid shows rows firstRow to lastRow and columns firstCol to lastCol of
// its active sheet and nothing beyond them, plus extraWidth pixels (room for a scroll bar).
QSize GridSizeFor(const sheet::SheetView& grid, int firstRow, int lastRow, int firstCol,
                  int lastCol, int extraWidth = 0);

} // namespace crew
