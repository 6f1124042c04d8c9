// The cell table of a worksheet: ROW records and cell records in blocks of 32 rows, each
// block closed by a DBCELL that indexes it.
#include "sheet/excel97/worksheet_writer.h"

#include "sheet/book.h"
#include "sheet/excel97/biff_records.h"
#include "sheet/excel97/cell_formats.h"
#include "sheet/excel97/rk_number.h"
#include "sheet/excel97/shared_strings.h"

#include <algorithm>

namespace sheet::xls {

namespace {
// Must agree with the 32 used to count blocks for the INDEX record in WorksheetWriter::write.
constexpr int kRowsPerBlock = 32;
// A 4-byte header plus the 16 bytes each ROW record writes; DBCELL offsets count from the end of
// the first one.
constexpr std::size_t kRowRecordSize = 20;
constexpr std::uint16_t kMinRowHeight = 2;
constexpr std::uint16_t kMaxRowHeight = 8192;

// Maps each error to its BOOLERR code byte; None is written like Name, and a value outside the
// enum as N/A.
std::uint8_t errorByte(ErrorCode e) {
    switch (e) {
    case ErrorCode::Null:
        return 0x00;
    case ErrorCode::Div0:
        return 0x07;
    case ErrorCode::Value:
        return 0x0F;
    case ErrorCode::Ref:
        return 0x17;
    case ErrorCode::Name:
    case ErrorCode::None:
        return 0x1D;
    case ErrorCode::Num:
        return 0x24;
    case ErrorCode::NA:
        return 0x2A;
    }
    return 0x2A;
}
} // namespace

WorksheetWriter::WorksheetWriter(const Book& book, int sheet, SharedStrings& strings,
                                 CellFormats& formats)
    : book_(book), sheet_(sheet), data_(book.sheetData(sheet)), strings_(strings),
      formats_(formats) {}

void WorksheetWriter::addCell(int row, int col) {
    const Cell& cell = data_.rows[row - 1][col - 1];
    // Formula cells take the book's computed value, other cells their stored one.
    const Value value = cell.formula ? book_.value(sheet_, row, col) : cell.value();
    Item item{std::uint16_t(col - 1), Kind::Blank, formats_.xf(cell.style), 0, 0.0};
    switch (value.kind) {
    case ValueKind::Empty:
        break;
    case ValueKind::Number:
        // Numbers that RK holds exactly take 4 bytes; the rest are written as 8-byte NUMBER
        // records.
        if (auto rk = toRk(value.number)) {
            item.kind = Kind::Rk;
            item.bits = *rk;
        } else {
            item.kind = Kind::Number;
            item.number = value.number;
        }
        break;
    case ValueKind::Text:
        // Excel keeps no empty texts; such a cell shows as empty.
        if (!value.text.isEmpty()) {
            item.kind = Kind::Text;
            item.bits = strings_.add(value.text);
        }
        break;
    case ValueKind::Boolean:
        item.kind = Kind::BoolErr;
        // The high byte stays 0, so the BOOLERR flag byte says boolean.
        item.bits = value.number != 0 ? 1 : 0;
        break;
    case ValueKind::Error:
        item.kind = Kind::BoolErr;
        // The 0x100 puts 1 into the flag byte that writeRowCells writes after the code, marking an
        // error.
        item.bits = std::uint32_t(errorByte(value.error)) | 0x100;
        break;
    }
    // An empty cell formatted like its column needs no record: the column's format holds.
    if (item.kind == Kind::Blank && cell.style == data_.columnStyles[col - 1])
        return;
    items_.push_back(item);
}

// Fills items_ and rows_ before anything is written; addCell also adds cell texts to the shared
// strings. Rows come out in ascending order, and items within a row in ascending column order,
// which the run and range logic below depends on.
void WorksheetWriter::gather() {
    items_.clear();
    rows_.clear();
    // Rows that carry only a height still count, so a sheet whose height list is longer than its
    // cell rows still writes those heights.
    const int lastRow =
        std::min(kMaxRows, int(std::max(data_.rows.size(), data_.rowHeights.size())));
    for (int r = 1; r <= lastRow; ++r) {
        const std::size_t first = items_.size();
        if (r <= int(data_.rows.size())) {
            const int cols = std::min(kMaxCols, int(data_.rows[r - 1].size()));
            // A cell is visited if it holds something or its style differs from its column's;
            // addCell drops those that still turn out blank with the column's style.
            for (int c = 1; c <= cols; ++c)
                if (!data_.rows[r - 1][c - 1].isBlank() ||
                    data_.rows[r - 1][c - 1].style != data_.columnStyles[c - 1])
                    addCell(r, c);
        }
        const int height = data_.rowHeight(r);
        const bool custom = height != kDefaultRowHeight;
        // A row with no items and the default height needs no ROW record.
        if (items_.size() == first && !custom)
            continue;
        // first and last bound this row's items; the stored height is clamped to 2..8192 while
        // customHeight still reflects the unclamped value.
        rows_.push_back(RowOut{std::uint16_t(r - 1),
                               std::uint16_t(std::clamp<int>(height, kMinRowHeight, kMaxRowHeight)),
                               custom, first, items_.size()});
    }
}

// Used range over rows that have cells, with last row and last column one past the end: items in
// rows 0 and 4 over columns 2 to 7 give 0, 5, 2, 8. An empty sheet writes all zeros.
void WorksheetWriter::writeDimensions(BiffStream& out) const {
    std::uint32_t firstRow = 0, lastRow = 0;
    std::uint16_t firstCol = 0, lastCol = 0;
    bool any = false;
    for (const RowOut& row : rows_) {
        // Height-only rows have no items and do not widen the range.
        if (row.first == row.last)
            continue;
        if (!any) {
            firstRow = row.row;
            firstCol = items_[row.first].col;
            any = true;
        }
        lastRow = row.row + 1u;
        firstCol = std::min(firstCol, items_[row.first].col);
        lastCol = std::max<std::uint16_t>(lastCol, items_[row.last - 1].col + 1);
    }
    out.begin(rec::Dimensions);
    out.u32(firstRow);
    out.u32(lastRow);
    out.u16(firstCol);
    out.u16(lastCol);
    out.u16(0);
    out.end();
}

void WorksheetWriter::writeRowCells(BiffStream& out, const RowOut& row) const {
    // Groups adjacent items of this row into records and writes them in column order.
    std::size_t i = row.first;
    while (i < row.last) {
        const Item& item = items_[i];
        // Runs of adjacent blanks and adjacent RK numbers share one record.
        std::size_t j = i + 1;
        // Only blanks and RK numbers are grouped, and only while columns are consecutive: RK cells
        // in columns 3, 4 and 5 become one MULRK from 3 to 5 with three xf and value pairs.
        if (item.kind == Kind::Blank || item.kind == Kind::Rk)
            while (j < row.last && items_[j].kind == item.kind &&
                   items_[j].col == items_[j - 1].col + 1)
                ++j;
        if (j - i > 1) {
            out.begin(item.kind == Kind::Blank ? rec::MulBlank : rec::MulRk);
            out.u16(row.row);
            out.u16(item.col);
            for (std::size_t k = i; k < j; ++k) {
                out.u16(items_[k].xf);
                if (item.kind == Kind::Rk)
                    out.u32(items_[k].bits);
            }
            out.u16(items_[j - 1].col);
            out.end();
            i = j;
            continue;
        }
        switch (item.kind) {
        case Kind::Blank:
            out.begin(rec::Blank);
            break;
        case Kind::Rk:
            out.begin(rec::Rk);
            break;
        case Kind::Number:
            out.begin(rec::Number);
            break;
        case Kind::Text:
            out.begin(rec::LabelSst);
            break;
        case Kind::BoolErr:
            out.begin(rec::BoolErr);
            break;
        }
        out.u16(row.row);
        out.u16(item.col);
        out.u16(item.xf);
        switch (item.kind) {
        case Kind::Blank:
            break;
        case Kind::Rk:
        case Kind::Text:
            out.u32(item.bits);
            break;
        case Kind::Number:
            out.f64(item.number);
            break;
        case Kind::BoolErr:
            // Value or error code first, then the flag byte set in addCell.
            out.u8(std::uint8_t(item.bits & 0xFF));
            out.u8(std::uint8_t(item.bits >> 8));
            break;
        }
        out.end();
        ++i;
    }
}

// Splits rows_ into blocks of rows that share row / 32 and, for each block, writes all ROW
// records, then each row's cells, then a DBCELL. Each DBCELL's stream position goes to
// dbCellPositions for the INDEX record.
void WorksheetWriter::writeRowBlocks(BiffStream& out,
                                     std::vector<std::size_t>& dbCellPositions) const {
    std::size_t b = 0;
    std::vector<std::size_t> cellStarts;
    while (b < rows_.size()) {
        std::size_t e = b;
        // rows_ is sorted, so a block is a contiguous stretch of it.
        while (e < rows_.size() && rows_[e].row / kRowsPerBlock == rows_[b].row / kRowsPerBlock)
            ++e;
        const std::size_t firstRowPosition = out.size();
        for (std::size_t i = b; i < e; ++i) {
            const RowOut& row = rows_[i];
            out.begin(rec::Row);
            out.u16(row.row);
            // Rows without items write 0 for both first and one-past-last column.
            out.u16(row.first == row.last ? 0 : items_[row.first].col);
            out.u16(row.first == row.last ? 0 : items_[row.last - 1].col + 1);
            out.u16(row.height);
            out.u16(0);
            out.u16(0);
            // Always-set bit 8, "height set by hand", and the default XF (not applied).
            out.u32(0x0100u | (row.customHeight ? 0x40u : 0u) |
                    std::uint32_t(CellFormats::kDefaultXf) << 16);
            out.end();
        }
        cellStarts.clear();
        for (std::size_t i = b; i < e; ++i) {
            cellStarts.push_back(out.size());
            writeRowCells(out, rows_[i]);
        }
        // Recorded before begin, so the position is the DBCELL record's own start.
        dbCellPositions.push_back(out.size());
        out.begin(rec::DbCell);
        // Distance back from this DBCELL to the block's first ROW record.
        out.u32(std::uint32_t(out.recordStart() - firstRowPosition));
        // The first offset runs from the end of the first ROW record to the first row's cells;
        // each later one runs from the previous row's cells. A height-only row writes no cells and
        // so gets offset 0 from the next.
        std::size_t base = firstRowPosition + kRowRecordSize;
        for (std::size_t start : cellStarts) {
            out.u16(std::uint16_t(start - base));
            base = start;
        }
        out.end();
        b = e;
    }
}

} // namespace sheet::xls
