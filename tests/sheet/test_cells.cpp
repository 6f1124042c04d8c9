/*
 * Checks the cell store of a Book and of single Cell values. The Book tests cover what a cell
 * reads back after numbers and texts are put in, which addresses are refused, and how the number
 * format and the locale's decimal separator shape a number's text. They also check that clearing
 * keeps formats, that equal styles are pooled, and that heading styles stay apart from cell
 * styles. The Cell tests overwrite, move and share values, checking that each cell reads its
 * latest value and that a moved-from cell is left blank. Each test builds its own Book or cells,
 * so no state passes between tests.
 */
#include "sheet/book.h"
#include "sheet/error.h"
#include "sheet/sheet_data.h"

#include <gtest/gtest.h>

using sheet::Book;

namespace {

// One row of the put-and-read table. put changes a fresh book, then the type, number and text at
// sheet 1, row 2, column 3 must match. In the rows below, type reads 0 for an empty cell, 1 for a
// number and 2 for text.
struct PutCase {
    const char* name;
    std::function<void(Book&)> put;
    int type;
    double number;
    const char* text;
};

// Text is kept as written even when it looks like a number or a formula. Setting an empty text
// over a number leaves the cell empty (type 0), not holding text.
TEST(BookCells, PutGetTypeTable) {
    const std::vector<PutCase> cases = {
        {"empty", [](Book&) {}, 0, 0, ""},
        {"number", [](Book& b) { b.SetNumberSRC(1, 2, 3, 12.5); }, 1, 12.5, "12.5"},
        {"integer", [](Book& b) { b.SetNumberSRC(1, 2, 3, 7); }, 1, 7, "7"},
        {"negative", [](Book& b) { b.SetNumberSRC(1, 2, 3, -0.25); }, 1, -0.25, "-0.25"},
        {"digit text stays text", [](Book& b) { b.SetTextSRC(1, 2, 3, "0123"); }, 2, 0, "0123"},
        {"leading = stays text", [](Book& b) { b.SetTextSRC(1, 2, 3, "=A1"); }, 2, 0, "=A1"},
        {"empty text empties",
         [](Book& b) {
             b.SetNumberSRC(1, 2, 3, 4);
             b.SetTextSRC(1, 2, 3, "");
         },
         0, 0, ""},
        {"text over number",
         [](Book& b) {
             b.SetNumberSRC(1, 2, 3, 4);
             b.SetTextSRC(1, 2, 3, "X");
         },
         2, 0, "X"},
        {"spaces kept", [](Book& b) { b.SetTextSRC(1, 2, 3, "  a b "); }, 2, 0, "  a b "},
    };
    for (const auto& c : cases) {
        // A new Book per row, so each case starts from an empty cell.
        Book b;
        c.put(b);
        EXPECT_EQ(b.TypeSRC(1, 2, 3), c.type) << c.name;
        EXPECT_DOUBLE_EQ(b.NumberSRC(1, 2, 3), c.number) << c.name;
        EXPECT_EQ(b.TextSRC(1, 2, 3), QString::fromUtf8(c.text)) << c.name;
    }
}

// Each tuple breaks one bound: sheet 0 or 2 in a one-sheet book, row 0 or 65537, column 0 or 257.
// Both writing and reading must throw, while the last two lines show that row 65536 and column 256
// are still in range.
TEST(BookCells, BadAddressesRaise) {
    Book b;
    for (auto [s, r, c] : std::vector<std::tuple<int, int, int>>{
             {0, 1, 1}, {2, 1, 1}, {1, 0, 1}, {1, 65537, 1}, {1, 1, 0}, {1, 1, 257}}) {
        EXPECT_THROW(b.SetNumberSRC(s, r, c, 1), sheet::Error);
        EXPECT_THROW(b.TextSRC(s, r, c), sheet::Error);
    }
    b.SetNumberSRC(1, 65536, 256, 3);
    EXPECT_EQ(b.NumberSRC(1, 65536, 256), 3);
}

TEST(BookCells, NumberFormatsAndDecimalSeparator) {
    Book b;
    b.SetNumberSRC(1, 1, 1, 2.5);
    b.SetSelection(1, 1, 1, 1);
    struct F {
        const char* format;
        const char* dot;
        const char* comma;
    };
    // 2.5 is read under each format, once with each separator. "0" rounds it to 3, which has no
    // decimal point, so both locales give the same text.
    for (const F& f : {F{"General", "2.5", "2,5"}, F{"0", "3", "3"}, F{"0.0", "2.5", "2,5"},
                       F{"0.00", "2.50", "2,50"}, F{"0.00000", "2.50000", "2,50000"}}) {
        b.SetNumberFormat(f.format);
        // In both setLocale calls, the second character is the one the expected text uses as its
        // decimal point.
        b.setLocale({u',', u'.'});
        EXPECT_EQ(b.TextSRC(1, 1, 1), QString::fromUtf8(f.dot)) << f.format;
        b.setLocale({u';', u','});
        EXPECT_EQ(b.TextSRC(1, 1, 1), QString::fromUtf8(f.comma)) << f.format;
    }
}

// ClearRange with 3 as its last argument empties the value (type 0), while the bold font set
// through the selection stays on the cell.
TEST(BookCells, ClearRangeKeepsFormats) {
    Book b;
    b.SetNumberSRC(1, 1, 1, 1);
    b.SetSelection(1, 1, 1, 1);
    b.SetFontBold(true);
    b.ClearRange(1, 1, 1, 1, 3);
    EXPECT_EQ(b.TypeSRC(1, 1, 1), 0);
    EXPECT_TRUE(b.CellStyle(1, 1, 1).font.bold);
}

// A 100-by-10 selection gets one bold font and one fill, yet the book holds at most four styles,
// so the thousand cells with the same look share entries rather than each holding one.
TEST(BookCells, StylesAreShared) {
    Book b;
    b.SetSelection(1, 1, 100, 10);
    b.SetFontBold(true);
    b.SetPattern(1, sheet::bgr(220, 220, 240), sheet::bgr(220, 220, 240));
    EXPECT_LE(b.styles().size(), 4u);
}

} // namespace

namespace {

// After SetHdrSelection(true, true, true), alignment, font colour and fill land in
// HeadingStyle(1), and the cell at row 2, column 2 keeps its black font and no fill. Once an
// ordinary selection is set again, format calls reach the cells and leave the heading style alone.
TEST(BookCells, HeadingSelectionStylesTheHeadingsOnly) {
    Book b;
    b.SetNumberSRC(1, 2, 2, 5);
    b.SetHdrSelection(true, true, true);
    b.SetHAlign(3);
    b.SetFontColor(sheet::kWhite);
    b.SetPattern(1, sheet::kBlack, sheet::kBlack);
    EXPECT_TRUE(b.HasHeadingStyle(1));
    EXPECT_EQ(b.HeadingStyle(1).font.color, sheet::kWhite);
    EXPECT_EQ(b.HeadingStyle(1).pattern, 1);
    EXPECT_EQ(b.CellStyle(1, 2, 2).font.color, sheet::kBlack) << "cells keep their look";
    EXPECT_EQ(b.CellStyle(1, 2, 2).pattern, 0);
    b.SetSelection(2, 2, 2, 2);
    b.SetFontBold(true);
    EXPECT_TRUE(b.CellStyle(1, 2, 2).font.bold);
    EXPECT_FALSE(b.HeadingStyle(1).font.bold);
}

} // namespace

namespace {
using sheet::Cell;
using sheet::ErrorCode;
using sheet::SharedText;
using sheet::Value;

// Every kind a cell holds, set over every other, moved, and shared: what it reads afterwards,
// and that a cell moved from is left blank (a text owned twice or lost shows under the
// address sanitizer).
TEST(CellValues, KeepEveryKindThroughOverwritesAndMoves) {
    // Seven values: one of each kind, a second text and both booleans. Every ordered pair is
    // tried, so this includes text over another text and a value over itself.
    const std::vector<Value> kinds = {Value::empty(),
                                      Value::fromNumber(-2.5),
                                      Value::fromText("Deck"),
                                      Value::fromText("X"),
                                      Value::fromBool(true),
                                      Value::fromBool(false),
                                      Value::fromError(ErrorCode::Div0)};
    for (const Value& first : kinds)
        for (const Value& second : kinds) {
            // The trace adds first's number to ten times first's kind and a hundred times second's
            // kind, so a failing pair can be told apart in the output.
            SCOPED_TRACE(first.number + 10 * int(first.kind) + 100 * int(second.kind));
            Cell cell;
            cell.setValue(first);
            EXPECT_EQ(cell.value(), first);
            cell.setValue(second);
            EXPECT_EQ(cell.value(), second);
            EXPECT_EQ(cell.text(), second.text);
            // number() gives the stored number for numbers and booleans and 0 for every other
            // kind.
            EXPECT_EQ(cell.number(), second.isNumber() || second.isBool() ? second.number : 0);

            // Move construction, then move assignment into a cell that already holds first. Each
            // must carry second across and leave its source without a value.
            Cell moved(std::move(cell));
            EXPECT_EQ(moved.value(), second);
            EXPECT_FALSE(cell.hasValue());
            Cell assigned;
            assigned.setValue(first);
            assigned = std::move(moved);
            EXPECT_EQ(assigned.value(), second);
            EXPECT_FALSE(moved.hasValue());
        }
}

// Three cells share one SharedText. One is then given another text, one is erased and the vector
// is regrown so every cell moves. Each text must still read right, and the original deck must
// outlive the cells.
TEST(CellValues, ShareOneTextAndOutliveEachOther) {
    const SharedText deck(QStringLiteral("Deck"));
    std::vector<Cell> cells(3);
    for (Cell& c : cells)
        c.setText(deck);
    cells[1].setText(SharedText(QStringLiteral("Engine")));
    cells.erase(cells.begin() + 2);
    cells.resize(40); // moved to new storage
    EXPECT_EQ(cells[0].text(), "Deck");
    EXPECT_EQ(cells[1].text(), "Engine");
    EXPECT_EQ(deck.text(), "Deck");
    // After the erase only two cells remain, so index 2 is a default cell added by resize.
    EXPECT_FALSE(cells[2].hasValue());
    cells[0].setText(deck);
    EXPECT_EQ(cells[0].value(), Value::fromText("Deck"));
}
} // namespace
