#pragma once

#include "sheet/excel97/biff_stream.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sheet {
class Book;
struct SheetData;
} // namespace sheet

namespace sheet::xls {

class CellFormats;
class SharedStrings;

// Writes one sheet of the book as a worksheet substream: page set-up, columns, rows and cells,
// window and selection, merged ranges.
class WorksheetWriter {
public:
    WorksheetWriter(const Book& book, int sheet, SharedStrings& strings, CellFormats& formats);

    // out starts empty; the substream is written as if it started at position 0. The
    // positions of the u32 fields that must hold stream positions are added to
    // streamPositions: the caller adds the substream's real start to each.
    void write(BiffStream& out, bool active, std::vector<std::size_t>& streamPositions);

private:
    enum class Kind : std::uint8_t { Blank, Rk, Number, Text, BoolErr };
    struct Item {
        std::uint16_t col;
        Kind kind;
        std::uint16_t xf;
        std::uint32_t bits; // RK value, string index, or bool/error byte and flag
        double number;
    };
    struct RowOut {
        std::uint16_t row; // from 0
        std::uint16_t height;
        bool customHeight;
        std::size_t first, last; // items[first, last)
    };

    void gather();
    void addCell(int row, int col);
    void writePageSetup(BiffStream& out) const;
    void writePageBreaks(BiffStream& out) const;
    void writeColumns(BiffStream& out) const;
    void writeDimensions(BiffStream& out) const;
    void writeRowBlocks(BiffStream& out, std::vector<std::size_t>& dbCellPositions) const;
    void writeRowCells(BiffStream& out, const RowOut& row) const;
    void writeWindow(BiffStream& out, bool active) const;
    void writeMerges(BiffStream& out) const;

    const Book& book_;
    int sheet_;
    const SheetData& data_;
    SharedStrings& strings_;
    CellFormats& formats_;
    std::vector<Item> items_;
    std::vector<RowOut> rows_;
};

} // namespace sheet::xls
