#pragma once

#include <utility>
#include <vector>

namespace sheet {

// The cells a look at a workbook file keeps: by default every cell; with a sheet named, only that
// sheet's cells of its first wholeRows rows and of the row spans given, and, below them, of the
// given columns. A look for a few columns of many rows then spends nothing on the cells it would
// drop.
struct CellsToKeep {
    int sheet = 0; // 0: every cell of every sheet
    int wholeRows = 0;
    std::vector<int> columns;
    std::vector<std::pair<int, int>> rowSpans = {}; // first and last row of more rows kept whole
    // Whether the look reads the formulas of the cells it keeps and works them out. It can only
    // when every cell they read is kept too (ValuesRead::knowsEveryKeptCell); without formulas,
    // a kept cell holding one is empty.
    bool formulas = false;

    // Whether every cell of the row is kept.
    bool keepsWholeRow(int atSheet, int row) const {
        if (sheet == 0)
            return true;
        if (atSheet != sheet)
            return false;
        if (row <= wholeRows)
            return true;
        for (const auto& [first, last] : rowSpans)
            if (row >= first && row <= last)
                return true;
        return false;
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
