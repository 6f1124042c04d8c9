#pragma once

#include "sheet/formula/formula.h"

namespace sheet {

// A block of cells on one sheet: rows row1..row2 of columns col1..col2.
struct CellBlock {
    int sheet = 1;
    int row1 = 1, col1 = 1, row2 = 1, col2 = 1;
};

// Rows deleted.row1..deleted.row2 of columns deleted.col1..col2 were removed and the cells
// below moved up. References follow the cells they point at; a reference to deleted cells
// becomes #REF!; an area loses its deleted rows. Areas that reach only partly into the
// columns keep their place. Returns whether any reference read a cell that was deleted or
// moved, that is whether the formula's value may have changed.
bool adjustForDeletedRows(Formula& formula, const CellBlock& deleted);

// The formula moved rowDelta rows with its row, as a copy would: relative rows follow, absolute
// ones stay; a reference pushed off the sheet becomes #REF!.
void shiftRelativeRows(Formula& formula, int rowDelta);

// Whether the formula reads any cell of the block.
bool readsBlock(const Formula& formula, const CellBlock& block);

} // namespace sheet
