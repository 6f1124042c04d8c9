/*
 * Reads and writes sheet-1 cells straight from the book's cell store while keeping the checks of
 * its own accessors. Every reader goes through CellAt. CellAt sends out-of-range addresses to
 * book.value for its error, refuses cells a look left out and refreshes a dirty formula. A missing
 * cell reads as a blank default. The writers compare with the stored constant first and skip an
 * equal write.
 */
#include "workhours/cell_access.h"

#include "sheet/book.h"
#include "sheet/error.h"
#include "sheet/sheet_data.h"
#include "workhours/book_layout.h"

#include <bit>
#include <cstdint>

namespace workhours {

namespace {
const sheet::Cell* CellAt(const sheet::Book& book, int row, int col) {
    // A bad address goes the checked way, which raises the component's error.
    if (row < 1 || row > sheet::kMaxRows || col < 1 || col > sheet::kMaxCols) {
        // book.value is called here only for its error; if it returns, the cell reads as missing.
        book.value(kSheet, row, col);
        return nullptr;
    }
    RefuseLeftOut(book, row, col);
    const sheet::Cell* cell = book.sheetData(kSheet).find(row, col);
    if (cell && cell->formula && cell->dirty)
        book.value(kSheet, row, col); // brings the result up to date in the cell
    return cell;
}

// One shared blank default for missing cells lets CellOrBlank return a reference in every case.
const sheet::Cell kNoCell;

const sheet::Cell& CellOrBlank(const sheet::Book& book, int row, int col) {
    const sheet::Cell* cell = CellAt(book, row, col);
    return cell ? *cell : kNoCell;
}

// The cell holds this constant (no formula).
const sheet::Cell* ConstantAt(const sheet::Book& book, int row, int col) {
    const sheet::Cell* cell = CellAt(book, row, col);
    // A formula cell gives nullptr, so the writers rewrite a formula cell even when its result
    // equals the new value.
    return cell && !cell->formula ? cell : nullptr;
}
} // namespace

sheet::Value ValueAt(const sheet::Book& book, int row, int col) {
    return CellOrBlank(book, row, col).value();
}

bool HoldsNumber(const sheet::Book& book, int row, int col) {
    return CellOrBlank(book, row, col).isNumber();
}

double NumberAt(const sheet::Book& book, int row, int col) {
    return CellOrBlank(book, row, col).number();
}

bool IsBlank(const sheet::Book& book, int row, int col) {
    return !CellOrBlank(book, row, col).hasValue();
}

bool IsRecordedDay(const sheet::Book& book, int row) {
    return HoldsNumber(book, row, col::RestHrs);
}

void RefuseLeftOut(const sheet::Book& book, int row, int col) {
    // A book with no Kept list reads every cell and never throws here.
    if (const sheet::CellsToKeep* kept = book.Kept(); kept && !kept->keeps(kSheet, row, col))
        [[unlikely]]
        throw sheet::CellNotRead(kSheet, row, col);
}

void PrefetchCells(const sheet::Book& book, int row, std::span<const int> cols) {
    // Only a hint: a look's cells left out are refused when read, not here.
    const sheet::SheetData& sheet = book.sheetData(kSheet);
    // Rows past the used ones have no cell storage to prefetch.
    if (row < 1 || row > sheet.usedRowCount())
        return;
    const std::vector<sheet::Cell>& cells = sheet.rows[std::size_t(row - 1)];
    for (const int c : cols)
        if (c >= 1 && std::size_t(c) <= cells.size()) {
            // A cell may straddle two cache lines.
            const sheet::Cell& cell = cells[std::size_t(c - 1)];
            __builtin_prefetch(&cell);
            __builtin_prefetch(&cell + 1);
        }
}

void ClearCell(sheet::Book& book, int row, int col) {
    // An empty text is written only when the cell has a value, so an already blank cell is left
    // unwritten.
    if (!IsBlank(book, row, col))
        book.SetTextSRC(kSheet, row, col, QString());
}

void PutNumber(sheet::Book& book, int row, int col, double number) {
    const sheet::Cell* cell = ConstantAt(book, row, col);
    // Bits are compared, not values: 0.0 over a stored -0.0 is still written, and a NaN with the
    // stored bits is skipped.
    if (cell && cell->isNumber() &&
        std::bit_cast<std::uint64_t>(cell->number()) == std::bit_cast<std::uint64_t>(number))
        return;
    book.SetNumberSRC(kSheet, row, col, number);
}

void PutText(sheet::Book& book, int row, int col, const QString& text) {
    if (text.isEmpty()) {
        // An empty text clears the cell instead of storing an empty string.
        ClearCell(book, row, col);
        return;
    }
    const sheet::Cell* cell = ConstantAt(book, row, col);
    if (cell && cell->isText() && cell->text() == text)
        return;
    book.SetTextSRC(kSheet, row, col, text);
}

void ClearCells(sheet::Book& book, int row, int col1, int col2) {
    for (int c = col1; c <= col2; ++c)
        ClearCell(book, row, c);
}

void SetCellFontColor(sheet::Book& book, int row, int col, sheet::Bgr color) {
    const sheet::Style& current = book.CellStyle(kSheet, row, col);
    if (current.font.color == color)
        return;
    sheet::Style changed = current;
    changed.font.color = color;
    book.SetCellStyle(kSheet, row, col, changed);
}

sheet::Bgr CellFontColor(const sheet::Book& book, int row, int col) {
    return book.CellStyle(kSheet, row, col).font.color;
}

} // namespace workhours
