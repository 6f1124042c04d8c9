#pragma once

#include <vector>

namespace sheet {

// The cells a look at a workbook file keeps: by default every cell; with a sheet named, only that
// sheet's cells of its first wholeRows rows and, below them, of the given columns. A look for a
// few columns of many rows then spends nothing on the cells it would drop.
struct CellsToKeep {
    int sheet = 0; // 0: every cell of every sheet
    int wholeRows = 0;
    std::vector<int> columns;

    // Whether every cell of the row is kept.
    bool keepsWholeRow(int atSheet, int row) const {
        return sheet == 0 || (atSheet == sheet && row <= wholeRows);
    }
    bool keeps(int atSheet, int row, int col) const {
        if (keepsWholeRow(atSheet, row))
            return true;
        if (atSheet != sheet)
            return false;
        for (const int c : columns)
            if (c == col)
                return true;
        return false;
    }
};

} // namespace sheet
