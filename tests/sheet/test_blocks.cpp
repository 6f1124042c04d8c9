/*
 * Tests how DeleteRange, SortRows and SortBlock move values, formats, row heights and merges on
 * sheet 1. They also check how formulas inside and outside the moved area are rewritten, including
 * #REF! for deleted targets. Each test builds a small book, traces the expected text through the
 * column helper, and checks that bad arguments raise sheet::Error.
 */
#include "formula_test_support.h"

#include "sheet/error.h"

#include <gtest/gtest.h>

using namespace sheet_test;
using sheet::Book;

namespace {

// Joins the shown texts of rows 1 to rows with "|", so an empty cell leaves an empty field, as in
// "1|3|4|5|2|".
QString column(const Book& b, int col, int rows) {
    QStringList out;
    for (int r = 1; r <= rows; ++r)
        out << b.TextSRC(1, r, col);
    return out.join(u'|');
}

TEST(DeleteRange, CellsBelowMoveUpWithinTheColumns) {
    Book b;
    for (int r = 1; r <= 5; ++r) {
        b.SetNumberSRC(1, r, 1, r);
        b.SetNumberSRC(1, r, 2, r * 10);
    }
    b.SetSelection(4, 1, 4, 1);
    b.SetFontBold(true);
    b.SetFormulaSRC(1, 1, 4, "=SUM(A1:A5)");
    b.SetFormulaSRC(1, 2, 4, "=A4");
    b.SetFormulaSRC(1, 3, 4, "=A2");
    b.SetFormulaSRC(1, 4, 4, "=SUM(A1:B5)"); // reaches outside the moved columns
    b.SetFormulaSRC(1, 5, 4, "=$A$5*2");
    b.SetFormulaSRC(1, 6, 1, "=A1+1"); // moves up itself
    EXPECT_EQ(b.NumberSRC(1, 1, 4), 15);

    // Removes A2 alone, and shift code 2 moves the cells below it up within column A only. A
    // becomes 1,3,4,5, the formula from A6 lands in A5, and A6 is empty.
    b.DeleteRange(2, 1, 2, 1, 2);

    EXPECT_EQ(column(b, 1, 6), "1|3|4|5|2|");
    EXPECT_EQ(column(b, 2, 5), "10|20|30|40|50");
    EXPECT_TRUE(b.CellStyle(1, 3, 1).font.bold); // the format moved with its cell
    EXPECT_FALSE(b.CellStyle(1, 4, 1).font.bold);
    struct Expect {
        int row, col;
        const char* formula;
        const char* text;
    };
    // SUM(A1:A5) shrinks to 1+3+4+5=13. =A4 follows its cell to A3, which holds 4. =A2 lost its
    // cell. SUM(A1:B5) spans column B, which did not move, so it stays: 15 from A plus 150 from B
    // is 165.
    for (const Expect& e : std::vector<Expect>{
             {1, 4, "=SUM(A1:A4)", "13"},
             {2, 4, "=A3", "4"},
             {3, 4, "=#REF!", "#REF!"},
             {4, 4, "=SUM(A1:B5)", "165"},
             {5, 4, "=$A$4*2", "10"},
             {5, 1, "=A1+1", "2"},
         }) {
        EXPECT_EQ(b.FormulaSRC(1, e.row, e.col), e.formula) << e.row << "," << e.col;
        EXPECT_EQ(b.TextSRC(1, e.row, e.col), e.text) << e.row << "," << e.col;
    }
    // The moved cells still drive their readers.
    b.SetNumberSRC(1, 3, 1, 100);
    EXPECT_EQ(b.NumberSRC(1, 2, 4), 100);
    // A3 now holds 100, so SUM(A1:A4) is 1+3+100+5=109.
    EXPECT_EQ(b.NumberSRC(1, 1, 4), 109);
}

TEST(DeleteRange, WholeRowsTakeHeightsMergesAndFormulas) {
    Book b;
    for (int r = 1; r <= 10; ++r)
        b.SetNumberSRC(1, r, 1, r);
    b.SetRowHeightOf(3, 400);
    b.SetRowHeightOf(7, 600);
    b.SetSelection(6, 2, 8, 3);
    b.SetMergeCells(true);
    b.SetSelection(3, 2, 4, 3);
    b.SetMergeCells(true); // wholly inside the deleted rows
    b.SetSelection(2, 4, 5, 4);
    b.SetMergeCells(true); // partly inside
    b.SetFormulaSRC(1, 10, 2, "=SUM(A1:A10)");
    b.SetFormulaSRC(1, 9, 2, "=A8*2");
    b.SetFormulaSRC(1, 1, 2, "=COUNT(A3:A4)");
    b.SetFormulaSRC(1, 2, 2, "=A$4");

    // Column -1 marks whole rows; rows 3 and 4 are removed.
    b.DeleteRange(3, -1, 4, -1, 3);

    // Row 7's height of 600 moves up to row 5. The merge at rows 6 to 8 becomes 4 to 6. The merge
    // inside rows 3 to 4 is dropped, and the one at rows 2 to 5 keeps rows 2 and 5, now 2 to 3.
    EXPECT_EQ(column(b, 1, 9), "1|2|5|6|7|8|9|10|");
    EXPECT_EQ(b.RowHeightOf(3), sheet::kDefaultRowHeight);
    EXPECT_EQ(b.RowHeightOf(5), 600);
    const auto& merges = b.sheetData(1).merges;
    EXPECT_NE(std::find(merges.begin(), merges.end(), sheet::Range{4, 2, 6, 3}), merges.end());
    EXPECT_NE(std::find(merges.begin(), merges.end(), sheet::Range{2, 4, 3, 4}), merges.end());
    EXPECT_EQ(merges.size(), 2u);
    // The sum loses 3 and 4: 55-7=48. =A8*2 now reads A6, which holds 8.
    EXPECT_EQ(b.FormulaSRC(1, 8, 2), "=SUM(A1:A8)");
    EXPECT_EQ(b.NumberSRC(1, 8, 2), 48);
    EXPECT_EQ(b.FormulaSRC(1, 7, 2), "=A6*2");
    EXPECT_EQ(b.NumberSRC(1, 7, 2), 16);
    // A range wholly inside the deleted rows becomes #REF!, and COUNT finds no numbers in it.
    EXPECT_EQ(b.FormulaSRC(1, 1, 2), "=COUNT(#REF!)");
    EXPECT_EQ(b.NumberSRC(1, 1, 2), 0);
    EXPECT_EQ(b.TextSRC(1, 2, 2), "#REF!");
    EXPECT_EQ(b.TypeSRC(1, 9, 2), 0);
}

TEST(DeleteRange, BadShiftRaises) {
    Book b;
    // Both shift code 1 and row 0 are refused.
    EXPECT_THROW(b.DeleteRange(1, 1, 1, 1, 1), sheet::Error);
    EXPECT_THROW(b.DeleteRange(0, 1, 1, 1, 2), sheet::Error);
}

TEST(SortRows, NumbersThenTextsThenBlanksStable) {
    Book b;
    // Key in column B; column A numbers the rows so the order shows.
    const std::vector<const char*> keys = {"b", "10", "", "A", "2", "a", "", "B", "10"};
    for (int i = 0; i < int(keys.size()); ++i) {
        b.SetNumberSRC(1, i + 1, 1, i + 1);
        // An empty key clears the cell, a key starting with a digit becomes a number, and any
        // other key becomes text through the leading quote.
        put(b, QStringLiteral("B%1").arg(i + 1),
            QString::fromUtf8(keys[size_t(i)]).isEmpty() ? QString()
            : QString::fromUtf8(keys[size_t(i)])[0].isDigit()
                ? QString::fromUtf8(keys[size_t(i)])
                : u'\'' + QString::fromUtf8(keys[size_t(i)]));
        b.SetNumberSRC(1, i + 1, 5, 100 + i); // outside the sorted columns
    }
    b.SortRows(1, 1, 9, 3, true, 2, 0, 0);
    // Numbers come first (2, then the two 10s in their old order 2 and 9). Texts follow, compared
    // without regard to case, with ties kept in order. Blanks come last.
    EXPECT_EQ(column(b, 1, 9), "5|2|9|4|6|1|8|3|7");
    EXPECT_EQ(column(b, 2, 9), "2|10|10|A|a|b|B||");
    EXPECT_EQ(column(b, 5, 3), "100|101|102");
}

TEST(SortRows, SeveralKeysFormatsAndFormulas) {
    Book b;
    struct RowIn {
        int rank;
        double key;
        const char* name;
    };
    const std::vector<RowIn> rows = {{2, 3.5, "C"}, {1, 9, "A"}, {2, 1.5, "B"}, {1, 2, "D"}};
    for (int i = 0; i < 4; ++i) {
        const int r = i + 1;
        b.SetTextSRC(1, r, 1, rows[size_t(i)].name);
        b.SetNumberSRC(1, r, 10, rows[size_t(i)].rank);
        b.SetNumberSRC(1, r, 12, rows[size_t(i)].key);
        b.SetFormulaSRC(1, r, 2, QStringLiteral("=A%1&L%1+$L$1").arg(r));
    }
    b.SetNumberSRC(1, 1, 14, 77);                  // right of the block: stays
    b.SetFormulaSRC(1, 6, 1, "=A1&COUNTA(A1:A4)"); // below the block, reads into it
    b.SetSelection(2, 1, 2, 1);
    b.SetFontBold(true);
    EXPECT_EQ(b.TextSRC(1, 6, 1), "C4");

    // Sorts columns 1 to 13 by rank in J and then by L, ascending. Rank 1 gives D(2), A(9); rank 2
    // gives B(1.5), C(3.5).
    b.SortRows(1, 1, 4, 13, true, 10, 12, 10);

    EXPECT_EQ(column(b, 1, 4), "D|A|B|C");
    EXPECT_EQ(column(b, 10, 4), "1|1|2|2");
    EXPECT_TRUE(b.CellStyle(1, 2, 1).font.bold); // "A" carried its format
    // Relative references follow the row to its new place, while $L$1 now reads D's key, 2.
    EXPECT_EQ(b.FormulaSRC(1, 2, 2), "=A2&L2+$L$1");
    EXPECT_EQ(b.TextSRC(1, 2, 2), "A11"); // 9 + the new L1, 2
    EXPECT_EQ(b.TextSRC(1, 1, 2), "D4");
    EXPECT_EQ(b.NumberSRC(1, 1, 14), 77);
    EXPECT_EQ(b.TextSRC(1, 6, 1), "D4");
    // A reference below the block into the sorted cells is not rewritten, so it now reads D.
    EXPECT_EQ(b.FormulaSRC(1, 6, 1), "=A1&COUNTA(A1:A4)");
}

TEST(SortBlock, KeyCountsFromTheBlocksFirstColumn) {
    Book b;
    const std::vector<const char*> ships = {"Tern", "alba", "Mira"};
    for (int i = 0; i < 3; ++i) {
        b.SetTextSRC(1, i + 3, 2, ships[size_t(i)]);
        b.SetNumberSRC(1, i + 3, 3, i);
        b.SetNumberSRC(1, i + 3, 1, 9 - i); // left of the block: stays
    }
    // Key 1 is column B, the block's first column. Column C moves with its rows, and column A,
    // left of the block, stays.
    b.SortBlock(3, 2, 5, 8, true, 1);
    EXPECT_EQ(b.TextSRC(1, 3, 2) + b.TextSRC(1, 4, 2) + b.TextSRC(1, 5, 2), "albaMiraTern");
    EXPECT_EQ(b.TextSRC(1, 3, 3) + b.TextSRC(1, 4, 3) + b.TextSRC(1, 5, 3), "120");
    EXPECT_EQ(b.TextSRC(1, 3, 1) + b.TextSRC(1, 4, 1) + b.TextSRC(1, 5, 1), "987");
    // The block spans columns 2 to 8, seven columns, so key 8 falls outside it.
    EXPECT_THROW(b.SortBlock(3, 2, 5, 8, true, 8), sheet::Error);
}

} // namespace
