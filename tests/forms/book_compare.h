/*
 * Test helper that compares two workbooks sheet by sheet: first the sheet count and the names,
 * then each cell's value and formula, then every column width. The ASSERT macros return from this
 * helper at the first mismatch, not from the calling test.
 */
#pragma once

#include "sheet/book.h"

#include <gtest/gtest.h>

namespace forms_test {

// Every cell of expected, its value and formula, is in actual as well, and actual has no more.
inline void ExpectSameCells(const sheet::Book& expected, const sheet::Book& actual,
                            const char* what) {
    ASSERT_EQ(actual.NumSheets(), expected.NumSheets()) << what;
    for (int s = 1; s <= expected.NumSheets(); ++s) {
        const auto& data = expected.sheetData(s);
        EXPECT_EQ(actual.SheetName(s), expected.SheetName(s)) << what;
        // Using the larger of the two used row counts also reaches rows that only actual has.
        const int rows = std::max(data.usedRowCount(), actual.sheetData(s).usedRowCount());
        for (int r = 1; r <= rows; ++r) {
            for (int c = 1; c <= sheet::kMaxCols; ++c) {
                const sheet::Cell* e = data.find(r, c);
                const sheet::Cell* a = actual.sheetData(s).find(r, c);
                // A cell present in only one workbook is still compared through value() and
                // FormulaSRC().
                if (!e && !a)
                    continue;
                ASSERT_EQ(actual.value(s, r, c), expected.value(s, r, c))
                    << what << " R" << r << "C" << c;
                ASSERT_EQ(actual.FormulaSRC(s, r, c), expected.FormulaSRC(s, r, c))
                    << what << " R" << r << "C" << c;
            }
        }
        // columnWidths is zero-based, so column c is read at c - 1.
        for (int c = 1; c <= sheet::kMaxCols; ++c)
            ASSERT_EQ(actual.sheetData(s).columnWidths[c - 1], data.columnWidths[c - 1])
                << what << " column " << c;
    }
}

} // namespace forms_test
