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

    bool keeps(int atSheet, int row, int col) const {
        if (sheet == 0)
            return true;
        if (atSheet != sheet)
            return false;
        if (row <= wholeRows)
            return true;
        for (const int c : columns)
            if (c == col)
                return true;
        return false;
    }
};

} // namespace sheet
