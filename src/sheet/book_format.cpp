/*
 * Reads and changes cell styles, borders, merges, column and row sizes and texts, and protection
 * flags. Styles are stored as interned indices into styles_, and a cell with no storage takes its
 * column's style. Most setters pass a change lambda to applyToSelection. It applies the change
 * either to the sheet's heading style or to each selected cell, interning every result. Getters
 * read activeStyle(): the heading style while headings are selected, otherwise the style of the
 * active cell. Each change ends with notifyCellsChanged or notifyLayoutChanged.
 */
#include "sheet/book.h"

#include "sheet/error.h"

#include <algorithm>

namespace sheet {

// Unlike CellStyle this does no address check, and it returns a copy rather than a reference.
Style Book::styleOf(const SheetData& s, int row, int col) const {
    const Cell* cell = s.find(row, col);
    return styles_.at(cell ? cell->style : s.columnStyles[col - 1]);
}

// The address is checked first. An absent cell reports its column's style, so reading never
// creates a cell.
const Style& Book::CellStyle(int sheet, int row, int col) const {
    checkAddress(sheet, row, col);
    const SheetData& s = *sheets_[sheet - 1];
    const Cell* cell = s.find(row, col);
    return styles_.at(cell ? cell->style : s.columnStyles[col - 1]);
}

void Book::SetCellStyle(int sheet, int row, int col, const Style& style) {
    // Interning gives equal styles one shared index, and the cell is created if it did not exist.
    cellForWrite(sheet, row, col).style = styles_.intern(style);
    notifyCellsChanged();
}

// When headings are selected, the heading style is reported instead of the active cell's style.
const Style& Book::activeStyle() const {
    if (cur().headingsSelected)
        return styles_.at(cur().headingStyle);
    return CellStyle(sheet_, cur().activeRow, cur().activeCol);
}

const Style& Book::HeadingStyle(int sheet) const {
    return styles_.at(sheetData(sheet).headingStyle);
}

bool Book::HasHeadingStyle(int sheet) const {
    return sheetData(sheet).headingStyled;
}

void Book::applyToSelection(const std::function<void(Style&)>& change) {
    SheetData& s = cur();
    // With headings selected, only the sheet's single heading style changes. headingStyled records
    // that it was set, and the layout is refreshed.
    if (s.headingsSelected) {
        Style st = styles_.at(s.headingStyle);
        change(st);
        s.headingStyle = styles_.intern(st);
        s.headingStyled = true;
        notifyLayoutChanged();
        return;
    }
    const Range sel = s.selection;
    // Styles are few, so each old style is changed once and looked up afterwards.
    std::unordered_map<std::uint32_t, std::uint32_t> converted;
    // For example, if 500 selected cells share one style, change runs once and the other 499 cells
    // reuse the interned index.
    auto convert = [&](std::uint32_t old) {
        auto it = converted.find(old);
        if (it != converted.end())
            return it->second;
        Style st = styles_.at(old);
        change(st);
        const auto n = styles_.intern(st);
        converted.emplace(old, n);
        return n;
    };
    // A selection spanning rows 1 to kMaxRows counts as whole columns. The column styles are
    // converted, then every stored cell in those columns through the same map, so cells that
    // shared the old column style get the same new index. Rows shorter than col2 are capped at
    // their stored size.
    if (sel.row1 == 1 && sel.row2 == kMaxRows) {
        // Whole columns: the column style holds for cells not yet written.
        for (int c = sel.col1; c <= sel.col2; ++c)
            s.columnStyles[c - 1] = convert(s.columnStyles[c - 1]);
        for (auto& row : s.rows)
            for (int c = sel.col1; c <= std::min(sel.col2, int(row.size())); ++c)
                row[c - 1].style = convert(row[c - 1].style);
    } else {
        // Every cell of a partial selection is created through cellForWrite, blanks included, so a
        // large selection creates that many cells.
        for (int r = sel.row1; r <= sel.row2; ++r)
            for (int c = sel.col1; c <= sel.col2; ++c) {
                Cell& cell = cellForWrite(sheet_, r, c);
                cell.style = convert(cell.style);
            }
    }
    notifyCellsChanged();
}

QString Book::NumberFormat() const {
    return activeStyle().numberFormat;
}
void Book::SetNumberFormat(const QString& format) {
    applyToSelection([&](Style& s) { s.numberFormat = format; });
}

int Book::HAlign() const {
    return int(activeStyle().hAlign);
}
void Book::SetHAlign(int align) {
    // Accepts 1 to 7 and casts it straight to the enum.
    if (align < 1 || align > 7)
        throw Error(err::BadArgument, QStringLiteral("Bad alignment %1").arg(align));
    applyToSelection([&](Style& s) { s.hAlign = sheet::HAlign(align); });
}

int Book::VAlign() const {
    return int(activeStyle().vAlign);
}
void Book::SetVAlign(int align) {
    // Accepts 1 to 3 and casts it straight to the enum.
    if (align < 1 || align > 3)
        throw Error(err::BadArgument, QStringLiteral("Bad alignment %1").arg(align));
    applyToSelection([&](Style& s) { s.vAlign = sheet::VAlign(align); });
}

bool Book::WordWrap() const {
    return activeStyle().wrap;
}
void Book::SetWordWrap(bool wrap) {
    applyToSelection([&](Style& s) { s.wrap = wrap; });
}

QString Book::FontName() const {
    return activeStyle().font.name;
}
void Book::SetFontName(const QString& name) {
    applyToSelection([&](Style& s) { s.font.name = name; });
}

double Book::FontSize() const {
    return activeStyle().font.size;
}
void Book::SetFontSize(double points) {
    // Sizes from 1 to 409 points are accepted.
    if (points < 1 || points > 409)
        throw Error(err::BadArgument, QStringLiteral("Bad font size"));
    applyToSelection([&](Style& s) { s.font.size = points; });
}

bool Book::FontBold() const {
    return activeStyle().font.bold;
}
void Book::SetFontBold(bool bold) {
    applyToSelection([&](Style& s) { s.font.bold = bold; });
}

bool Book::FontItalic() const {
    return activeStyle().font.italic;
}
void Book::SetFontItalic(bool italic) {
    applyToSelection([&](Style& s) { s.font.italic = italic; });
}

bool Book::FontUnderline() const {
    return activeStyle().font.underline;
}
void Book::SetFontUnderline(bool underline) {
    applyToSelection([&](Style& s) { s.font.underline = underline; });
}

Bgr Book::FontColor() const {
    return activeStyle().font.color;
}
void Book::SetFontColor(Bgr color) {
    // Only the low 24 bits of the color are kept; any higher bits are dropped.
    applyToSelection([&](Style& s) { s.font.color = color & 0xFFFFFF; });
}

void Book::SetFont(const QString& name, double size, bool bold, bool italic, bool underline,
                   bool strikeout, Bgr color) {
    // Sets every font field at once, including strikeout, which has no setter of its own here.
    applyToSelection([&](Style& s) {
        s.font.name = name;
        s.font.size = size;
        s.font.bold = bold;
        s.font.italic = italic;
        s.font.underline = underline;
        s.font.strikeout = strikeout;
        s.font.color = color & 0xFFFFFF;
    });
}

void Book::SetPattern(int pattern, Bgr foreground, Bgr background) {
    // Pattern numbers 0 to 18 are accepted, and both colors are masked to 24 bits.
    if (pattern < 0 || pattern > 18)
        throw Error(err::BadArgument, QStringLiteral("Bad pattern %1").arg(pattern));
    applyToSelection([&](Style& s) {
        s.pattern = std::uint8_t(pattern);
        s.patternFg = foreground & 0xFFFFFF;
        s.patternBg = background & 0xFFFFFF;
    });
}

// Each style is checked to lie in -1 to 7, where -1 leaves that edge untouched. left, right, top
// and bottom are applied to every selected cell's own edges. After that, an outline of 0 or more
// draws only the outer edges of the selection, one cell at a time.
void Book::SetBorder(int outline, int left, int right, int top, int bottom, Bgr color) {
    for (int e : {outline, left, right, top, bottom})
        if (e < -1 || e > 7)
            throw Error(err::BadArgument, QStringLiteral("Bad border style %1").arg(e));
    auto edge = [&](Border& b, int style) {
        if (style >= 0)
            b = Border{BorderStyle(style), color & 0xFFFFFF};
    };
    applyToSelection([&](Style& s) {
        edge(s.left, left);
        edge(s.right, right);
        edge(s.top, top);
        edge(s.bottom, bottom);
    });
    if (outline < 0 || cur().headingsSelected)
        return;
    const Range sel = cur().selection;
    const int lastRow = std::min(sel.row2, kMaxRows);
    const int lastCol = std::min(sel.col2, kMaxCols);
    // Reads the cell's current style, replaces one Border member through the member pointer,
    // interns the result and writes it back, creating the cell if needed.
    auto setEdge = [&](int r, int c, Border Style::*which) {
        Style st = CellStyle(sheet_, r, c);
        st.*which = Border{BorderStyle(outline), color & 0xFFFFFF};
        cellForWrite(sheet_, r, c).style = styles_.intern(st);
    };
    // Left and right edges are drawn only when row2 - row1 is under 4096. Rows 1 to 4096 qualify,
    // while whole-column selections do not.
    if (sel.row2 - sel.row1 < 4096) {
        for (int r = sel.row1; r <= lastRow; ++r) {
            setEdge(r, sel.col1, &Style::left);
            setEdge(r, lastCol, &Style::right);
        }
    }
    if (sel.col2 - sel.col1 < kMaxCols) {
        for (int c = sel.col1; c <= lastCol; ++c) {
            setEdge(sel.row1, c, &Style::top);
            // The bottom edge is skipped when the selection reaches the last sheet row, as it does
            // for whole columns.
            if (lastRow < kMaxRows)
                setEdge(lastRow, c, &Style::bottom);
        }
    }
    notifyCellsChanged();
}

// With merge false, the merges overlapping the selection are only removed; with merge true, they
// are replaced by the selection. Nothing happens while headings are selected.
void Book::SetMergeCells(bool merge) {
    SheetData& s = cur();
    if (s.headingsSelected)
        return;
    const Range sel = s.selection;
    // Drop every merge that overlaps the selection; a merge never overlaps another.
    std::erase_if(s.merges, [&](const Range& m) {
        // Two ranges overlap unless one lies wholly above, below, left or right of the other. For
        // example, a merge on rows 3 to 4 overlaps a selection on rows 4 to 6 when their columns
        // also intersect.
        return !(m.row2 < sel.row1 || m.row1 > sel.row2 || m.col2 < sel.col1 || m.col1 > sel.col2);
    });
    // A spreadsheet does not allow a single cell to be merged.
    if (merge && !(sel.row1 == sel.row2 && sel.col1 == sel.col2))
        s.merges.push_back(sel);
    notifyCellsChanged();
}

// ---- Columns and rows

int Book::ColumnWidthOf(int col) const {
    checkAddress(sheet_, 1, col);
    return cur().columnWidths[col - 1];
}

void Book::SetColumnWidthOf(int col, int width) {
    SetColumnWidthRange(col, col, width);
}

void Book::SetColumnWidthRange(int c1, int c2, int width) {
    checkAddress(sheet_, 1, c1);
    checkAddress(sheet_, 1, c2);
    // Widths from 0 to 65280 (255 * 256) are accepted, and c1 and c2 may come in either order.
    if (width < 0 || width > 255 * 256)
        throw Error(err::BadArgument, QStringLiteral("Bad column width %1").arg(width));
    for (int c = std::min(c1, c2); c <= std::max(c1, c2); ++c)
        cur().columnWidths[c - 1] = width;
    notifyLayoutChanged();
}

int Book::RowHeightOf(int row) const {
    checkAddress(sheet_, row, 1);
    return cur().rowHeight(row);
}

void Book::SetRowHeightOf(int row, int height) {
    checkAddress(sheet_, row, 1);
    // Heights from 0 to 8192 are accepted. rowHeights is grown with zeros up to this row before
    // the store.
    if (height < 0 || height > 8192)
        throw Error(err::BadArgument, QStringLiteral("Bad row height %1").arg(height));
    SheetData& s = cur();
    if (int(s.rowHeights.size()) < row)
        s.rowHeights.resize(row, 0);
    s.rowHeights[row - 1] = height;
    notifyLayoutChanged();
}

bool Book::ColHidden(int col) const {
    checkAddress(sheet_, 1, col);
    return cur().columnHidden[col - 1];
}

void Book::SetColHidden(int col, bool hidden) {
    checkAddress(sheet_, 1, col);
    cur().columnHidden[col - 1] = hidden;
    notifyLayoutChanged();
}

QString Book::ColText(int col) const {
    checkAddress(sheet_, 1, col);
    const auto& t = cur().columnTexts;
    // Columns beyond the stored texts read as empty; the setter below grows the vector on demand.
    return col - 1 < int(t.size()) ? t[col - 1] : QString();
}

void Book::SetColText(int col, const QString& text) {
    checkAddress(sheet_, 1, col);
    auto& t = cur().columnTexts;
    if (int(t.size()) < col)
        t.resize(col);
    t[col - 1] = text;
    notifyLayoutChanged();
}

QString Book::RowText(int row) const {
    checkAddress(sheet_, row, 1);
    const auto& t = cur().rowTexts;
    // Rows beyond the stored texts read as empty; SetRowText grows the vector on demand.
    return row - 1 < int(t.size()) ? t[row - 1] : QString();
}

void Book::SetRowText(int row, const QString& text) {
    checkAddress(sheet_, row, 1);
    auto& t = cur().rowTexts;
    if (int(t.size()) < row)
        t.resize(row);
    t[row - 1] = text;
    notifyLayoutChanged();
}

// ---- Protection

void Book::ProtectSelection(bool locked, bool hidden) {
    // Both flags are written together to every selected cell, or to the heading style.
    applyToSelection([&](Style& s) {
        s.locked = locked;
        s.hidden = hidden;
    });
}

void Book::GetProtection(bool& locked, bool& hidden) const {
    const Style& s = activeStyle();
    locked = s.locked;
    hidden = s.hidden;
}

bool Book::isLocked(int sheet, int row, int col) const {
    // An absent cell reports the locked flag of its column's style.
    return CellStyle(sheet, row, col).locked;
}

} // namespace sheet
