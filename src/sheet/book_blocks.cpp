#include "sheet/book.h"

#include "sheet/error.h"
#include "sheet/formula/formula.h"
#include "sheet/formula_engine.h"

#include <algorithm>

namespace sheet {

// what: 1 everything, 2 formats only, 3 values and formulas (formats kept).
void Book::ClearRange(int r1, int c1, int r2, int c2, int what) {
    if (r1 > r2)
        std::swap(r1, r2);
    if (c1 > c2)
        std::swap(c1, c2);
    checkAddress(sheet_, r1, c1);
    checkAddress(sheet_, r2, c2);
    if (what < 1 || what > 3)
        throw Error(err::BadArgument, QStringLiteral("Bad clear type %1").arg(what));
    SheetData& s = cur();
    const int lastRow = std::min(r2, int(s.rows.size()));
    for (int r = r1; r <= lastRow; ++r) {
        auto& row = s.rows[r - 1];
        const int lastCol = std::min(c2, int(row.size()));
        for (int c = c1; c <= lastCol; ++c) {
            Cell& cell = row[c - 1];
            if (what != 2 && !cell.isBlank()) {
                if (cell.formula)
                    removeFormula(sheet_, cell, r, c);
                cell.value = {};
                engine_->valueChanged(sheet_, r, c);
                syncLinkedObjects(sheet_, r, c);
            }
            if (what != 3)
                cell.style = s.columnStyles[c - 1];
        }
    }
    notifyCellsChanged();
}

void Book::DeleteRange(int, int, int, int, int) {
    throw Error(err::UnsupportedType, QStringLiteral("DeleteRange is not available yet"));
}

void Book::SortRows(int, int, int, int, bool, int, int, int) {
    throw Error(err::UnsupportedType, QStringLiteral("SortRows is not available yet"));
}

void Book::SortBlock(int, int, int, int, bool, int) {
    throw Error(err::UnsupportedType, QStringLiteral("SortBlock is not available yet"));
}

} // namespace sheet
