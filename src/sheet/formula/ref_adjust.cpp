/*
 * Rewrites a formula's references in place when rows are deleted or the formula is copied, and
 * tests whether a formula reads a block. Each function loops over formula.refs. Because overlaps
 * ignores invalid references, a reference that has become #REF! takes no further part.
 */
#include "sheet/formula/ref_adjust.h"

#include "sheet/sheet_data.h"

#include <utility>

namespace sheet {

namespace {
bool overlaps(const FormulaRef& r, const CellBlock& b) {
    return !r.invalid && r.sheet == b.sheet && r.row2 >= b.row1 && r.row1 <= b.row2 &&
           r.col2 >= b.col1 && r.col1 <= b.col2;
}

void normalizeRows(FormulaRef& r) {
    if (r.row1 > r.row2) {
        std::swap(r.row1, r.row2);
        std::swap(r.absRow1, r.absRow2);
    }
}
} // namespace

bool adjustForDeletedRows(Formula& formula, const CellBlock& d) {
    const int n = d.row2 - d.row1 + 1;
    // The block reaches down to kMaxRows, so references below the deleted rows, which move up,
    // also count as touched.
    const CellBlock affected{d.sheet, d.row1, d.col1, kMaxRows, d.col2};
    bool touched = false;
    for (FormulaRef& r : formula.refs) {
        if (!overlaps(r, affected))
            continue;
        touched = true;
        // Such an area still sets touched, but its rows are left as they were.
        if (r.col1 < d.col1 || r.col2 > d.col2)
            continue; // only part of the area's columns moved
        if (r.row1 >= d.row1 && r.row2 <= d.row2) {
            r.invalid = true;
            continue;
        }
        // Take deleted rows 5..7, so n is 3. Rows 3..10 become 3..7. Rows 6..12 become 5..9. Rows
        // 8..8 become 5..5. Rows 3..6 end inside the deletion, so row2 becomes d.row1-1 and the
        // result is 3..4.
        r.row1 = r.row1 < d.row1 ? r.row1 : (r.row1 > d.row2 ? r.row1 - n : d.row1);
        r.row2 = r.row2 > d.row2 ? r.row2 - n : d.row1 - 1;
    }
    return touched;
}

void shiftRelativeRows(Formula& formula, int rowDelta) {
    if (rowDelta == 0)
        return;
    for (FormulaRef& r : formula.refs) {
        if (r.invalid)
            continue;
        if (!r.absRow1)
            r.row1 += rowDelta;
        if (!r.absRow2)
            r.row2 += rowDelta;
        // The range check runs before normalizing. Shifting one end can reverse the order: with an
        // absolute row1 of 5 and a relative row2 of 8 shifted by -4, the rows become 5 and 4, and
        // normalizeRows turns this into 4..5 with the absolute flags swapped.
        if (r.row1 < 1 || r.row2 < 1 || r.row1 > kMaxRows || r.row2 > kMaxRows) {
            r.invalid = true;
            continue;
        }
        normalizeRows(r);
    }
}

bool readsBlock(const Formula& formula, const CellBlock& block) {
    for (const FormulaRef& r : formula.refs)
        if (overlaps(r, block))
            return true;
    return false;
}

} // namespace sheet
