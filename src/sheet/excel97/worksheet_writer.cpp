/*
 * Writes one worksheet substream through write, which must run gather first so that rows, cells
 * and shared strings are known. It writes BOF and an INDEX record with placeholder fields, then
 * calculation settings and page setup. DEFCOLWIDTH, COLINFO and DIMENSIONS follow, then the row
 * blocks, WINDOW2 and SELECTION, merged ranges and EOF. The position of DEFCOLWIDTH and of each
 * DBCELL is patched into the INDEX as an offset from out's start. Those field positions go to
 * streamPositions for the caller to shift by the substream's real start.
 */
#include "sheet/excel97/worksheet_writer.h"

#include "sheet/book.h"
#include "sheet/excel97/biff_records.h"
#include "sheet/excel97/cell_formats.h"
#include "sheet/excel97/print_area_name.h"

#include <algorithm>

namespace sheet::xls {

namespace {
constexpr std::size_t kMergesPerRecord = 1026;

// Takes a row counted from 1, clamps it into 1..kMaxRows and returns it counted from 0: 0 gives 0,
// anything past kMaxRows gives kMaxRows - 1.
std::uint16_t rowIndex(int row) {
    return std::uint16_t(std::clamp(row, 1, kMaxRows) - 1);
}
std::uint16_t colIndex(int col) {
    return std::uint16_t(std::clamp(col, 1, kMaxCols) - 1);
}
} // namespace

void WorksheetWriter::write(BiffStream& out, bool active,
                            std::vector<std::size_t>& streamPositions) {
    gather();

    out.begin(rec::Bof);
    out.u16(0x0600); // BIFF8
    out.u16(0x0010); // worksheet
    out.u16(0x0DBB);
    out.u16(0x07CC);
    out.u32(0);
    out.u32(0x06);
    out.end();

    // INDEX: the used rows, then where DEFCOLWIDTH and each DBCELL stand (filled in below).
    std::size_t blocks = 0;
    // Counts blocks of 32 rows the same way writeRowBlocks groups them, so there is one slot per
    // DBCELL patched in below.
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (i == 0 || rows_[i].row / 32 != rows_[i - 1].row / 32)
            ++blocks;
    out.begin(rec::Index);
    out.u32(0);
    out.u32(rows_.empty() ? 0 : rows_.front().row);
    out.u32(rows_.empty() ? 0 : rows_.back().row + 1u);
    // Filled in once the position of DEFCOLWIDTH is known.
    const std::size_t defColWidthField = out.size();
    out.u32(0);
    const std::size_t firstDbCellField = out.size();
    out.zeros(4 * blocks);
    out.end();

    out.u16Record(rec::CalcMode, 1);
    out.u16Record(rec::CalcCount, 100);
    out.u16Record(rec::RefMode, 1);
    out.u16Record(rec::Iteration, 0);
    out.f64Record(rec::Delta, 0.001);
    out.u16Record(rec::SaveRecalc, 1);
    writePageSetup(out);

    // DEFCOLWIDTH is written right after this patch, so out.size() here is its start.
    out.patchU32(defColWidthField, std::uint32_t(out.size()));
    streamPositions.push_back(defColWidthField);
    out.u16Record(rec::DefColWidth, 8);
    writeColumns(out);
    writeDimensions(out);

    std::vector<std::size_t> dbCells;
    writeRowBlocks(out, dbCells);
    // The DBCELL positions arrive in block order, the same order as the INDEX slots.
    for (std::size_t i = 0; i < dbCells.size(); ++i) {
        out.patchU32(firstDbCellField + 4 * i, std::uint32_t(dbCells[i]));
        streamPositions.push_back(firstDbCellField + 4 * i);
    }

    writeWindow(out, active);
    writeMerges(out);
    out.emptyRecord(rec::Eof);
}

void WorksheetWriter::writePageSetup(BiffStream& out) const {
    const PageSetup& p = data_.page;
    // Either fit count above zero selects fit-to-pages.
    const bool fit = p.fitWidth > 0 || p.fitHeight > 0;
    out.u16Record(rec::PrintHeaders, p.headings ? 1 : 0);
    out.u16Record(rec::PrintGridlines, p.gridlines ? 1 : 0);
    out.u16Record(rec::GridSet, 1);
    out.begin(rec::Guts);
    out.zeros(8);
    out.end();
    out.begin(rec::DefaultRowHeight);
    out.u16(0);
    out.u16(std::uint16_t(kDefaultRowHeight));
    out.end();
    // Automatic page breaks shown, summary rows below and columns right, outline symbols;
    // bit 8 chooses "fit to pages" over the scale.
    out.u16Record(rec::WsBool, std::uint16_t(0x04C1 | (fit ? 0x0100 : 0)));
    writePageBreaks(out);
    out.u16Record(rec::HCenter, p.centerH ? 1 : 0);
    out.u16Record(rec::VCenter, p.centerV ? 1 : 0);
    out.f64Record(rec::LeftMargin, p.leftMargin);
    out.f64Record(rec::RightMargin, p.rightMargin);
    out.f64Record(rec::TopMargin, p.topMargin);
    out.f64Record(rec::BottomMargin, p.bottomMargin);

    out.begin(rec::Setup);
    // Paper, scale and fit counts are clamped into the ranges their fields take: a scale of 5 is
    // written as 10, 500 as 400.
    out.u16(std::uint16_t(std::clamp(p.paper, 0, 255)));
    out.u16(std::uint16_t(std::clamp(p.scale, 10, 400)));
    out.u16(1); // first page number
    out.u16(std::uint16_t(std::clamp(p.fitWidth, 0, 32767)));
    out.u16(std::uint16_t(std::clamp(p.fitHeight, 0, 32767)));
    out.u16(std::uint16_t((p.landscape ? 0 : 0x02) | (p.blackAndWhite ? 0x08 : 0)));
    out.u16(600);
    out.u16(600);
    out.f64(p.headerMargin);
    out.f64(p.footerMargin);
    out.u16(1); // copies
    out.end();
}

void WorksheetWriter::writePageBreaks(BiffStream& out) const {
    // A spreadsheet program reads at most 1,026 breaks of a kind.
    constexpr std::size_t kMaxBreaks = 1026;
    // Rows here count from 1 and are converted as they are written; with no breaks no record is
    // written.
    std::vector<int> rows = pageBreakRows(printAreaOf(book_, sheet_), sheet_);
    if (rows.empty())
        return;
    if (rows.size() > kMaxBreaks)
        rows.resize(kMaxBreaks);
    out.begin(rec::HorizontalPageBreaks);
    out.u16(std::uint16_t(rows.size()));
    for (int row : rows) {
        out.u16(rowIndex(row)); // the first row below the break
        out.u16(0);
        out.u16(std::uint16_t(kMaxCols - 1));
    }
    out.end();
}

void WorksheetWriter::writeColumns(BiffStream& out) const {
    // Every column is described: the book's default width is not Excel's.
    int c = 0;
    // Walks columns 0 to kMaxCols - 1, merging runs that share clamped width, hidden flag and XF
    // into one COLINFO; columnWidths, columnHidden and columnStyles need kMaxCols entries each.
    while (c < kMaxCols) {
        const int width = std::clamp(data_.columnWidths[c], 0, 0xFFFF);
        const bool hidden = data_.columnHidden[c];
        const std::uint16_t xf = formats_.xf(data_.columnStyles[c]);
        int e = c + 1;
        while (e < kMaxCols && std::clamp(data_.columnWidths[e], 0, 0xFFFF) == width &&
               data_.columnHidden[e] == hidden && formats_.xf(data_.columnStyles[e]) == xf)
            ++e;
        out.begin(rec::ColInfo);
        out.u16(std::uint16_t(c));
        out.u16(std::uint16_t(e - 1));
        out.u16(std::uint16_t(width));
        out.u16(xf);
        out.u16(hidden ? 0x0001 : 0);
        out.u16(0);
        out.end();
        c = e;
    }
}

void WorksheetWriter::writeWindow(BiffStream& out, bool active) const {
    out.begin(rec::Window2);
    // Gridlines, headings, zeros, default gridline colour, outline symbols; the active sheet
    // is also selected and shown.
    out.u16(std::uint16_t(0x00B6 | (active ? 0x0600 : 0)));
    out.u16(rowIndex(data_.topRow));
    out.u16(colIndex(data_.leftCol));
    out.u16(0x40);
    out.u16(0);
    out.u16(0);
    out.u16(0);
    out.u32(0);
    out.end();

    Range sel = data_.selection;
    // A selection that leaves out the active cell is replaced by that cell alone.
    if (!sel.contains(data_.activeRow, data_.activeCol))
        sel = Range{data_.activeRow, data_.activeCol, data_.activeRow, data_.activeCol};
    out.begin(rec::Selection);
    out.u8(3); // the only pane
    out.u16(rowIndex(data_.activeRow));
    out.u16(colIndex(data_.activeCol));
    out.u16(0);
    out.u16(1);
    out.u16(rowIndex(sel.row1));
    out.u16(rowIndex(sel.row2));
    out.u8(std::uint8_t(colIndex(sel.col1)));
    out.u8(std::uint8_t(colIndex(sel.col2)));
    out.end();
}

void WorksheetWriter::writeMerges(BiffStream& out) const {
    const auto& merges = data_.merges;
    // At most 1,026 ranges per MERGEDCELLS record: 2,500 merges give records of 1026, 1026 and
    // 448; with none, nothing is written.
    for (std::size_t i = 0; i < merges.size(); i += kMergesPerRecord) {
        const std::size_t n = std::min(kMergesPerRecord, merges.size() - i);
        out.begin(rec::MergedCells);
        out.u16(std::uint16_t(n));
        for (std::size_t k = i; k < i + n; ++k) {
            out.u16(rowIndex(merges[k].row1));
            out.u16(rowIndex(merges[k].row2));
            out.u16(colIndex(merges[k].col1));
            out.u16(colIndex(merges[k].col2));
        }
        out.end();
    }
}

} // namespace sheet::xls
