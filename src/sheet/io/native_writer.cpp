/*
 * Turns a whole Book into one byte array. The file has a fixed header, then a strings section,
 * then styles, book state, one section per sheet and, when any sheet has title rows, a
 * print-titles section. Each section is built in its own ByteWriter first, so its length is known
 * before it is copied out behind a tag byte and a varUInt length. Texts and formula sources from
 * every sheet go through one StringTable. That table is written only after all sheets, though it
 * sits ahead of them in the file. Positions of sparse entries (columns, rows, cells, sheets) are
 * stored as gaps from the previous entry. The header's payload length and checksum are patched in
 * at the end.
 */
#include "sheet/io/native_writer.h"

#include "sheet/book.h"
#include "sheet/error.h"
#include "sheet/io/byte_writer.h"
#include "sheet/io/crc32.h"
#include "sheet/io/native_format.h"

#include <QHash>
#include <QtEndian>

#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

namespace sheet {

using namespace native;

namespace {

// Cell texts and formulas are written once each and referred to by number, which keeps a
// column of repeated marks to a byte a cell.
class StringTable {
public:
    StringTable() { index_.reserve(1024); }
    // Gives each distinct string an index, starting at 0, in the order strings are first seen. For
    // example, "A", "B", "A" gives 0, 1, 0.
    quint64 indexOf(const QString& s) {
        // Neighbouring cells often share one string's data; that needs no hashing.
        if (s.constData() == lastData_ && s.size() == lastSize_)
            return lastIndex_;
        auto it = index_.constFind(s);
        quint64 n;
        if (it != index_.constEnd()) {
            n = it.value();
        } else {
            // A new string's index is its position in list_, which is what lets write() emit the
            // strings in list order without storing the indices.
            n = quint64(list_.size());
            list_.push_back(s);
            index_.insert(s, n);
        }
        lastData_ = s.constData();
        lastSize_ = s.size();
        lastIndex_ = n;
        return n;
    }
    // Writes the count and then every string in index order, so a string's position in this
    // section is the number the cells refer to.
    void write(ByteWriter& out) const {
        out.varUInt(list_.size());
        for (const QString& s : list_)
            out.string(s);
    }

private:
    QHash<QString, quint64> index_;
    std::vector<QString> list_;
    const QChar* lastData_ = nullptr;
    // Starts at -1 so the first call never matches the cache, since no string has a negative size.
    qsizetype lastSize_ = -1;
    quint64 lastIndex_ = 0;
};

// The flags of the pairs whose condition holds, as one bit field.
template <typename Bits> Bits flagBits(std::initializer_list<std::pair<bool, Bits>> flags) {
    Bits bits = 0;
    for (const auto& [on, bit] : flags)
        bits |= on ? bit : Bits(0);
    return bits;
}

// The length prefix is why every caller builds the body in a separate ByteWriter before calling
// this.
void writeSection(ByteWriter& out, Section tag, const ByteWriter& body) {
    out.u8(tag);
    out.varUInt(quint64(body.size()));
    out.bytes(body);
}

void writeBorder(ByteWriter& w, const Border& b) {
    w.u8(quint8(b.style));
    w.u32(b.color);
}

// The field order here is the record layout. The seven booleans share one flag byte, and the
// borders follow in the order left, right, top, bottom.
void writeStyle(ByteWriter& w, const Style& s) {
    w.string(s.font.name);
    w.f64(s.font.size);
    w.u8(flagBits<quint8>({{s.font.bold, FontBold},
                           {s.font.italic, FontItalic},
                           {s.font.underline, FontUnderline},
                           {s.font.strikeout, FontStrikeout},
                           {s.wrap, WrapText},
                           {s.locked, CellLocked},
                           {s.hidden, CellHidden}}));
    w.u32(s.font.color);
    w.u8(quint8(s.hAlign));
    w.u8(quint8(s.vAlign));
    w.string(s.numberFormat);
    w.u8(s.pattern);
    w.u32(s.patternFg);
    w.u32(s.patternBg);
    for (const Border* b : {&s.left, &s.right, &s.top, &s.bottom})
        writeBorder(w, *b);
}

void writeBook(ByteWriter& w, const Book& book) {
    const ViewOptions& v = book.view();
    // Eleven view and protection booleans packed into one bit field, written as a varUInt.
    w.varUInt(flagBits<quint32>({{v.showColHeading, ShowColHeading},
                                 {v.showRowHeading, ShowRowHeading},
                                 {v.showEditBar, ShowEditBar},
                                 {v.showEditBarCellRef, ShowEditBarCellRef},
                                 {v.allowDelete, AllowDelete},
                                 {v.allowDesigner, AllowDesigner},
                                 {v.showLockedCellsError, ShowLockedCellsError},
                                 {v.showSelections, ShowSelections},
                                 {v.showGridLines, ShowGridLines},
                                 {v.enabled, ViewEnabled},
                                 {book.EnableProtection(), ProtectionEnabled}}));
    // These six values are written as signed varInts. The others in this function are unsigned.
    for (int n :
         {v.showTabs, v.fixedRows, v.showVScrollBar, v.showHScrollBar, v.viewScale, v.mousePointer})
        w.varInt(n);
    w.string(v.customCursorFile);
    w.varUInt(quint64(book.NumSheets()));
    w.varUInt(quint64(book.Sheet()));
    const std::vector<bool>& switches = book.fillModeSwitches();
    w.varUInt(switches.size());
    // Packs the fill-mode switches eight to a byte, switch i + k in bit k. For example, 10
    // switches give the count 10 and two bytes, the second holding switches 8 and 9 in bits 0 and
    // 1.
    for (std::size_t i = 0; i < switches.size(); i += 8) {
        quint8 bits = 0;
        for (std::size_t k = 0; k < 8 && i + k < switches.size(); ++k)
            bits |= switches[i + k] ? quint8(1u << k) : 0;
        w.u8(bits);
    }
}

// Only columns differing from the defaults (style 0, kDefaultColumnWidth, not hidden) are written.
// The loop expects the three column vectors to hold kMaxCols entries each.
void writeColumns(ByteWriter& w, const SheetData& s) {
    std::vector<int> changed;
    for (int c = 1; c <= kMaxCols; ++c)
        if (s.columnStyles[c - 1] != 0 || s.columnWidths[c - 1] != kDefaultColumnWidth ||
            s.columnHidden[c - 1])
            changed.push_back(c);
    w.varUInt(changed.size());
    int previous = 0;
    for (int c : changed) {
        // Columns are 1-based gaps from the previous written column. For example, changed columns
        // 3 and 7 are written as 3 then 4.
        w.varUInt(quint64(c - previous));
        previous = c;
        w.varUInt(s.columnStyles[c - 1]);
        w.varUInt(quint64(s.columnWidths[c - 1]));
        w.u8(s.columnHidden[c - 1] ? 1 : 0);
    }
}

// Entries that are set (non-zero height, non-empty text) as (distance from the previous
// entry, value) pairs.
template <typename T, typename IsSet, typename Put>
void writeSparse(ByteWriter& w, const std::vector<T>& entries, IsSet isSet, Put put) {
    // The count is taken in a first pass because it precedes the entries.
    quint64 count = 0;
    for (const T& e : entries)
        count += isSet(e) ? 1 : 0;
    w.varUInt(count);
    std::size_t previous = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!isSet(entries[i]))
            continue;
        // Gaps use 1-based positions. For example, set entries at indices 0 and 4 are written as
        // gaps 1 and 4.
        w.varUInt(i + 1 - previous);
        previous = i + 1;
        put(entries[i]);
    }
}

void writePage(ByteWriter& w, const PageSetup& p) {
    w.string(p.printArea);
    w.varInt(p.paper);
    for (double m :
         {p.leftMargin, p.rightMargin, p.topMargin, p.bottomMargin, p.headerMargin, p.footerMargin})
        w.f64(m);
    w.varInt(p.scale);
    w.varInt(p.fitWidth);
    w.varInt(p.fitHeight);
    w.u8(flagBits<quint8>({{p.landscape, PageLandscape},
                           {p.centerH, PageCenterH},
                           {p.centerV, PageCenterV},
                           {p.gridlines, PageGridlines},
                           {p.headings, PageHeadings},
                           {p.blackAndWhite, PageBlackAndWhite}}));
    w.string(p.header);
    w.string(p.footer);
}

void writeViewState(ByteWriter& w, const SheetData& s) {
    // Twelve view-state integers, each written as an unsigned varUInt.
    for (int n : {s.activeRow, s.activeCol, s.selection.row1, s.selection.col1, s.selection.row2,
                  s.selection.col2, s.topRow, s.leftCol, s.minRow, s.maxRow, s.minCol, s.maxCol})
        w.varUInt(quint64(n));
}

void writeObjects(ByteWriter& w, const SheetData& s) {
    w.varUInt(s.objects.size());
    for (const SheetObject& o : s.objects) {
        w.u8(quint8(o.type));
        for (double d : {o.x1, o.y1, o.x2, o.y2})
            w.f64(d);
        w.string(o.text);
        w.varUInt(quint64(o.items.size()));
        for (const QString& item : o.items)
            w.string(item);
        w.varInt(o.value);
        // The enabled and visible flags share one byte.
        w.u8(flagBits<quint8>({{o.enabled, ObjectEnabled}, {o.visible, ObjectVisible}}));
        w.varUInt(quint64(o.linkedRow));
        w.varUInt(quint64(o.linkedCol));
    }
}

// A cell is written when it has a value or formula, or when its style differs from its column's
// style. A blank cell in its column's style adds nothing the column record lacks.
bool isStored(const Cell& cell, std::uint32_t columnStyle) {
    return !cell.isBlank() || cell.style != columnStyle;
}

bool isSmallInteger(double n) {
    // Whole numbers below the bound in magnitude convert to qint64 exactly and go as varInts.
    // Negative zero is excluded so its sign survives as an f64.
    return n == std::trunc(n) && std::fabs(n) < 9007199254740992.0 && !(n == 0 && std::signbit(n));
}

// Each kept row gives a row gap and a width, then each stored cell gives a column gap, a type
// byte, an optional style and its payload.
void writeCells(ByteWriter& w, const Book& book, int sheet, StringTable& strings) {
    const SheetData& s = book.sheetData(sheet);
    int previousRow = 0;
    for (int r = 1; r <= int(s.rows.size()); ++r) {
        const std::vector<Cell>& row = s.rows[r - 1];
        int width = int(row.size());
        // Trailing cells that need not be stored are trimmed, so a row's width ends at its last
        // stored cell. This indexes columnStyles by column, so a row may be no longer than
        // kMaxCols.
        while (width > 0 && !isStored(row[width - 1], s.columnStyles[width - 1]))
            --width;
        if (width == 0)
            continue;
        // Rows never written leave their gap larger than 1. For example, stored rows 2 and 5 are
        // written as gaps 2 and 3.
        w.varUInt(quint64(r - previousRow));
        previousRow = r;
        w.varUInt(quint64(width));
        int previousCol = 0;
        // Reset for each row, so a style is written only when it differs from the previous stored
        // cell in that row. A style of 0 at a row's start is never written.
        std::uint32_t previousStyle = 0;
        for (int c = 1; c <= width; ++c) {
            const Cell& cell = row[c - 1];
            if (!isStored(cell, s.columnStyles[c - 1]))
                continue;
            w.varUInt(quint64(c - previousCol));
            previousCol = c;
            const bool newStyle = cell.style != previousStyle;
            const quint8 flags = newStyle ? kCellHasStyle : 0;
            // The formula is tested first, so a formula cell stores only its source text and not
            // its last result. Booleans carry no payload beyond the type byte, and neither does a
            // blank cell kept only for its style.
            if (cell.formula)
                w.u8(flags | CellFormula);
            else if (cell.kind() == ValueKind::Number)
                w.u8(flags | (isSmallInteger(cell.number()) ? CellInteger : CellDouble));
            else if (cell.kind() == ValueKind::Text)
                w.u8(flags | CellText);
            else if (cell.kind() == ValueKind::Boolean)
                w.u8(flags | (cell.number() != 0 ? CellTrue : CellFalse));
            else if (cell.kind() == ValueKind::Error)
                w.u8(flags | CellError);
            else
                w.u8(flags | CellBlank);
            if (newStyle) {
                w.varUInt(cell.style);
                previousStyle = cell.style;
            }
            if (cell.formula) {
                // Formula sources share the string table with cell texts.
                w.varUInt(strings.indexOf(book.FormulaSRC(sheet, r, c)));
            } else if (cell.kind() == ValueKind::Number) {
                if (isSmallInteger(cell.number()))
                    w.varInt(qint64(cell.number()));
                else
                    w.f64(cell.number());
            } else if (cell.kind() == ValueKind::Text) {
                w.varUInt(strings.indexOf(cell.text()));
            } else if (cell.kind() == ValueKind::Error) {
                w.u8(quint8(cell.error()));
            }
        }
    }
    // The row list ends with a gap of 0. Real gaps are at least 1, so the end is unambiguous.
    w.varUInt(0);
}

// Sheet record order: name, columns, row heights above 0, non-empty column and row texts, merges
// as four numbers each, page setup, view state, objects, then cells.
void writeSheet(ByteWriter& w, const Book& book, int sheet, StringTable& strings) {
    const SheetData& s = book.sheetData(sheet);
    w.string(s.name);
    writeColumns(w, s);
    writeSparse(
        w, s.rowHeights, [](int h) { return h > 0; }, [&](int h) { w.varUInt(quint64(h)); });
    auto textSet = [](const QString& t) { return !t.isEmpty(); };
    auto putText = [&](const QString& t) { w.string(t); };
    writeSparse(w, s.columnTexts, textSet, putText);
    writeSparse(w, s.rowTexts, textSet, putText);
    w.varUInt(s.merges.size());
    for (const Range& m : s.merges)
        for (int n : {m.row1, m.col1, m.row2, m.col2})
            w.varUInt(quint64(n));
    writePage(w, s.page);
    writeViewState(w, s);
    writeObjects(w, s);
    writeCells(w, book, sheet, strings);
}

// The sheets with rows to repeat on each printed page; false (nothing written) when none has.
bool writePrintTitles(ByteWriter& w, const Book& book) {
    std::vector<int> sheets;
    for (int sheet = 1; sheet <= book.NumSheets(); ++sheet)
        if (book.sheetData(sheet).page.hasTitleRows())
            sheets.push_back(sheet);
    // With no title rows anywhere, the caller leaves the whole section out.
    if (sheets.empty())
        return false;
    w.varUInt(sheets.size());
    int previous = 0;
    for (int sheet : sheets) {
        const PageSetup& p = book.sheetData(sheet).page;
        // Sheet numbers are 1-based gaps, the same as rows and columns.
        w.varUInt(quint64(sheet - previous));
        previous = sheet;
        w.varUInt(quint64(p.titleFirstRow));
        w.varUInt(quint64(p.titleLastRow));
    }
    return true;
}

} // namespace

QByteArray nativeWorkbookBytes(const Book& book) {
    // One table is shared across all sheets, so a string repeated across sheets is stored once.
    StringTable strings;
    ByteWriter body;
    {
        ByteWriter styles;
        const auto& all = book.styles().all();
        styles.varUInt(all.size());
        for (const Style& s : all)
            writeStyle(styles, s);
        writeSection(body, StylesSection, styles);
    }
    {
        ByteWriter state;
        writeBook(state, book);
        writeSection(body, BookSection, state);
    }
    for (int sheet = 1; sheet <= book.NumSheets(); ++sheet) {
        ByteWriter part;
        writeSheet(part, book, sheet, strings);
        writeSection(body, SheetSection, part);
    }
    {
        ByteWriter titles;
        if (writePrintTitles(titles, book))
            writeSection(body, PrintTitlesSection, titles);
    }
    // Written only now, after every sheet has added its strings. In the file, though, it goes
    // before the other sections.
    ByteWriter stringPart;
    strings.write(stringPart);

    ByteWriter file;
    // The extra 16 bytes leave room for the strings section's tag and length prefix.
    file.reserve(kHeaderSize + stringPart.size() + body.size() + 16);
    file.bytes(kMagic, sizeof kMagic);
    file.u16(kVersion);
    file.u16(kMinReaderVersion);
    file.u32(0); // payload length, filled in below
    file.u32(0); // checksum, filled in below
    writeSection(file, StringsSection, stringPart);
    file.bytes(body);

    // The payload is everything after the header: the strings section followed by the body.
    const qsizetype payload = file.size() - kHeaderSize;
    // The length field is 32 bits, so larger payloads cannot be described in the header.
    if (quint64(payload) > 0xFFFFFFFFu)
        throw Error(err::WriteFailed, QStringLiteral("The workbook is too large to write"));
    char* out = file.data();
    // The length goes in before the checksum is taken, because the checksum reads the header bytes
    // as they stand after patching.
    qToLittleEndian(quint32(payload), out + kLengthOffset);
    // The checksum runs over the header bytes from kVersionOffset up to the checksum field, and
    // then continues over the whole payload. The checksum field itself is never part of its own
    // input.
    quint32 crc = crc32(out + kVersionOffset, kCrcOffset - kVersionOffset);
    crc = crc32(out + kHeaderSize, payload, crc);
    qToLittleEndian(crc, out + kCrcOffset);
    return file.take();
}

} // namespace sheet
