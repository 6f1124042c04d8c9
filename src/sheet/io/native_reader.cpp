#include "sheet/io/native_reader.h"

#include "sheet/book.h"
#include "sheet/error.h"
#include "sheet/formula/formula.h"
#include "sheet/formula_engine.h"
#include "sheet/io/byte_reader.h"
#include "sheet/io/crc32.h"
#include "sheet/io/native_format.h"

#include <QtEndian>

#include <algorithm>
#include <bitset>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <vector>

namespace sheet {

using namespace native;

namespace {

constexpr int kMaxSheets = 256;
constexpr qint64 kIntMin = std::numeric_limits<int>::min();
constexpr qint64 kIntMax = std::numeric_limits<int>::max();

// A few bytes of file can ask for much memory: a row of 256 cells, a table of empty strings,
// many cells sharing one long formula. Everything the reading builds is therefore counted
// against a budget tied to the file's size, and capped outright. The program's own books need
// at most about 40 bytes per byte of file (the crew workbook templates; a three-year crew
// workbook and the register less) and at most 9 MB under the smallest budget; the budget
// leaves them three times that.
constexpr qint64 kMinMemoryBudget = qint64(32) << 20;
constexpr qint64 kMaxMemoryBudget = qint64(256) << 20;
constexpr qint64 kMemoryPerFileByte = 128;

// What the formula engine keeps to find a formula's dependents once the book is handed over:
// a hash entry for a single cell, an entry in each 16-row bucket an area spans (one entry in
// a short list for a very tall area).
constexpr qint64 kTrackedCellCost = 96;
constexpr qint64 kTrackedAreaCostPerBucket = 48;
constexpr int kTrackedBucketRows = 16;
constexpr int kTallAreaBuckets = 48;

// Each thread's own: readings on other threads (a report reading ahead) count apart.
thread_local NativeReadAccount lastAccount;

[[noreturn]] void fail(const char* what) {
    ByteReader::fail(what);
}

// Memory of a string's characters (its slot is counted where it is held).
qint64 textCost(const QString& s) {
    return s.isEmpty() ? 0 : 32 + 2 * qint64(s.capacity());
}

template <class T> qint64 vectorCost(const std::vector<T>& v) {
    return qint64(v.capacity()) * qint64(sizeof(T));
}

qint64 formulaCost(const Formula& f) {
    qint64 cost = qint64(sizeof(Formula)) + vectorCost(f.nodes) + vectorCost(f.args) +
                  vectorCost(f.refs) + vectorCost(f.texts);
    for (const QString& t : f.texts)
        cost += textCost(t);
    for (const FormulaRef& ref : f.refs) {
        const int buckets =
            (ref.row2 - 1) / kTrackedBucketRows - (ref.row1 - 1) / kTrackedBucketRows + 1;
        if (!ref.area || (ref.row1 == ref.row2 && ref.col1 == ref.col2))
            cost += kTrackedCellCost;
        else
            cost += kTrackedAreaCostPerBucket * (buckets >= kTallAreaBuckets ? 1 : buckets);
    }
    return cost;
}

class NativeReader {
public:
    // keepCells false: every check is made and every cost counted as when reading, but the
    // cells and parsed formulas are dropped as they are read (book keeps the rest).
    // look not null: formulas are parsed and counted but not kept; their cells stay empty and
    // those of the kept cells are listed there, unless kept.formulas: the kept cells' formulas
    // are then kept as a whole reading keeps them, and listed too. kept: the cells kept (the
    // others are checked and counted as when reading, and dropped).
    NativeReader(Book& book, quint16 fileVersion, qsizetype fileSize, bool keepCells,
                 LookFormulas* look, const CellsToKeep& kept)
        : book_(book), fileVersion_(fileVersion), keepCells_(keepCells), look_(look), kept_(kept),
          budget_(std::clamp(qint64(fileSize) * kMemoryPerFileByte, kMinMemoryBudget,
                             kMaxMemoryBudget)) {
        lastAccount = {0, budget_};
        for (const int c : kept_.columns)
            if (c >= 1 && c <= kMaxCols) {
                keptColumn_[std::size_t(c)] = true;
                lastKeptColumn_ = std::max(lastKeptColumn_, c);
            }
    }

    void read(ByteReader payload);

private:
    enum class Stage { Strings, Styles, Book, Sheets, Titles };

    void readStrings(ByteReader& r);
    void readStyles(ByteReader& r);
    Style readStyle(ByteReader& r);
    void readBook(ByteReader& r);
    void readSheet(ByteReader& r, SheetData& s, int sheet);
    void readColumns(ByteReader& r, SheetData& s);
    void readRowHeights(ByteReader& r, SheetData& s);
    void readHeadingTexts(ByteReader& r, std::vector<QString>& texts, int limit);
    void readMerges(ByteReader& r, SheetData& s);
    void readPage(ByteReader& r, PageSetup& p);
    void readViewState(ByteReader& r, SheetData& s);
    void readObjects(ByteReader& r, SheetData& s);
    void readCells(ByteReader& r, SheetData& s, int sheet);
    void readPrintTitles(ByteReader& r);
    void finish();
    // The sections come in a fixed order; a failed read ends the whole reading.
    void advance(Stage expected, Stage next) {
        if (stage_ != expected)
            fail("sections out of order");
        stage_ = next;
    }
    void endOfSection(const ByteReader& r) const {
        // A newer writer may append fields that this reader does not know.
        if (!r.atEnd() && fileVersion_ <= kVersion)
            fail("section longer than its contents");
    }
    // Counts memory about to be taken; refuses it when it would go past the budget.
    void charge(qint64 bytes) {
        if (bytes > budget_ - lastAccount.charged)
            fail("contents too large for the file's size");
        lastAccount.charged += bytes;
    }
    QString string(ByteReader& r) {
        QString s = r.string();
        charge(textCost(s));
        return s;
    }
    std::uint32_t style(ByteReader& r) {
        return styleMap_[std::size_t(r.uintIn(0, styleMap_.size() - 1, "style out of range"))];
    }
    std::size_t textIndex(ByteReader& r) {
        if (strings_.empty())
            fail("string out of range");
        return std::size_t(r.uintIn(0, strings_.size() - 1, "string out of range"));
    }
    const QString& text(ByteReader& r) { return strings_[textIndex(r)]; }
    // The string as cells hold it: one shared copy for every cell that holds it.
    const SharedText& cellText(std::size_t index) {
        SharedText& shared = cellTexts_[index];
        if (shared.isNull())
            shared = SharedText(strings_[index]);
        return shared;
    }

    struct PendingFormula {
        int sheet, row, col;
        const QString* text;
        bool keep; // into its cell; else parsed and counted only
    };

    Book& book_;
    quint16 fileVersion_;
    bool keepCells_;
    LookFormulas* look_;
    const CellsToKeep& kept_;
    std::bitset<kMaxCols + 1> keptColumn_;
    int lastKeptColumn_ = 0;
    qint64 budget_;
    Stage stage_ = Stage::Strings;
    std::vector<QString> strings_;
    std::vector<SharedText> cellTexts_;   // made as the cells first need them
    std::vector<std::uint32_t> styleMap_; // style number in the file -> in the book
    int sheetCount_ = 0;
    int sheetsRead_ = 0;
    int currentSheet_ = 1;
    std::vector<PendingFormula> formulas_;
};

void NativeReader::read(ByteReader payload) {
    while (!payload.atEnd()) {
        const quint8 tag = payload.u8();
        const quint64 length = payload.varUInt();
        if (length > quint64(payload.remaining()))
            fail("section longer than the file");
        ByteReader r = payload.take(qsizetype(length));
        switch (tag) {
        case StringsSection:
            advance(Stage::Strings, Stage::Styles);
            readStrings(r);
            break;
        case StylesSection:
            advance(Stage::Styles, Stage::Book);
            readStyles(r);
            break;
        case BookSection:
            advance(Stage::Book, Stage::Sheets);
            readBook(r);
            break;
        case SheetSection:
            if (stage_ != Stage::Sheets || sheetsRead_ >= sheetCount_)
                fail("sections out of order");
            ++sheetsRead_;
            readSheet(r, book_.sheetData(sheetsRead_), sheetsRead_);
            break;
        case PrintTitlesSection:
            if (stage_ != Stage::Sheets || sheetsRead_ != sheetCount_)
                fail("sections out of order");
            stage_ = Stage::Titles;
            readPrintTitles(r);
            break;
        default:
            // A section a newer writer added; its readers know what it means.
            continue;
        }
        endOfSection(r);
    }
    if ((stage_ != Stage::Sheets && stage_ != Stage::Titles) || sheetsRead_ != sheetCount_)
        fail("sections missing");
    finish();
}

void NativeReader::readPrintTitles(ByteReader& r) {
    const qsizetype n = r.count(3, "too many print titles");
    int sheet = 0;
    for (qsizetype i = 0; i < n; ++i) {
        sheet += r.uintIn(1, quint64(sheetCount_ - sheet), "sheet out of range");
        PageSetup& p = book_.sheetData(sheet).page;
        p.titleFirstRow = r.uintIn(1, kMaxRows, "row out of range");
        p.titleLastRow = r.uintIn(quint64(p.titleFirstRow), kMaxRows, "row out of range");
    }
}

void NativeReader::readStrings(ByteReader& r) {
    const qsizetype n = r.count(1, "too many strings");
    // Each string counted as if cells held it, whether or not they do.
    charge(qint64(n) * qint64(sizeof(QString) + sizeof(SharedText) + SharedText::kHeapBytes));
    strings_.reserve(std::size_t(n));
    cellTexts_.resize(std::size_t(n));
    for (qsizetype i = 0; i < n; ++i)
        strings_.push_back(string(r));
}

void NativeReader::readStyles(ByteReader& r) {
    const qsizetype n = r.count(30, "too many styles");
    if (n < 1)
        fail("no styles");
    StyleTable& table = book_.styles();
    table.clear();
    charge(qint64(n) * qint64(sizeof(Style) + sizeof(std::uint32_t)));
    styleMap_.reserve(std::size_t(n));
    for (qsizetype i = 0; i < n; ++i)
        styleMap_.push_back(table.intern(readStyle(r)));
}

Border readBorder(ByteReader& r) {
    Border b;
    const quint8 style = r.u8();
    if (style > quint8(BorderStyle::Hair))
        fail("bad border");
    b.style = BorderStyle(style);
    b.color = r.u32() & 0xFFFFFF;
    return b;
}

Style NativeReader::readStyle(ByteReader& r) {
    Style s;
    s.font.name = string(r);
    s.font.size = r.finiteF64();
    const quint8 flags = r.u8();
    s.font.bold = flags & FontBold;
    s.font.italic = flags & FontItalic;
    s.font.underline = flags & FontUnderline;
    s.font.strikeout = flags & FontStrikeout;
    s.wrap = flags & WrapText;
    s.locked = flags & CellLocked;
    s.hidden = flags & CellHidden;
    s.font.color = r.u32() & 0xFFFFFF;
    const quint8 h = r.u8();
    const quint8 v = r.u8();
    if (h < quint8(HAlign::General) || h > quint8(HAlign::CenterAcross) ||
        v < quint8(VAlign::Top) || v > quint8(VAlign::Bottom))
        fail("bad alignment");
    s.hAlign = HAlign(h);
    s.vAlign = VAlign(v);
    s.numberFormat = string(r);
    s.pattern = r.u8();
    if (s.pattern > 18)
        fail("bad pattern");
    s.patternFg = r.u32() & 0xFFFFFF;
    s.patternBg = r.u32() & 0xFFFFFF;
    s.left = readBorder(r);
    s.right = readBorder(r);
    s.top = readBorder(r);
    s.bottom = readBorder(r);
    return s;
}

void NativeReader::readBook(ByteReader& r) {
    ViewOptions v;
    const quint64 flags = r.varUInt();
    v.showColHeading = flags & ShowColHeading;
    v.showRowHeading = flags & ShowRowHeading;
    v.showEditBar = flags & ShowEditBar;
    v.showEditBarCellRef = flags & ShowEditBarCellRef;
    v.allowDelete = flags & AllowDelete;
    v.allowDesigner = flags & AllowDesigner;
    v.showLockedCellsError = flags & ShowLockedCellsError;
    v.showSelections = flags & ShowSelections;
    v.showGridLines = flags & ShowGridLines;
    v.enabled = flags & ViewEnabled;
    for (int* n : {&v.showTabs, &v.fixedRows, &v.showVScrollBar, &v.showHScrollBar, &v.viewScale,
                   &v.mousePointer})
        *n = r.intIn(kIntMin, kIntMax, "number out of range");
    v.customCursorFile = string(r);
    book_.setViewOptions(v);
    book_.SetEnableProtection(flags & ProtectionEnabled);

    sheetCount_ = r.uintIn(1, kMaxSheets, "bad sheet count");
    currentSheet_ = r.uintIn(1, quint64(sheetCount_), "bad current sheet");
    const quint64 bitCount = r.varUInt();
    if (bitCount > quint64(r.remaining()) * 8)
        fail("too many switches");
    const auto switches = qsizetype(bitCount);
    charge(switches / 8 + 1);
    std::vector<bool>& on = book_.fillModeSwitches();
    on.assign(std::size_t(switches), true);
    for (qsizetype i = 0; i < switches; i += 8) {
        const quint8 bits = r.u8();
        for (qsizetype k = 0; k < 8 && i + k < switches; ++k)
            on[std::size_t(i + k)] = bits & (1u << k);
    }
    charge(qint64(sheetCount_) * qint64(sizeof(SheetData)));
    book_.SetNumSheets(sheetCount_);
}

void NativeReader::readSheet(ByteReader& r, SheetData& s, int sheet) {
    s.name = string(r);
    readColumns(r, s);
    readRowHeights(r, s);
    readHeadingTexts(r, s.columnTexts, kMaxCols);
    readHeadingTexts(r, s.rowTexts, kMaxRows);
    readMerges(r, s);
    readPage(r, s.page);
    readViewState(r, s);
    readObjects(r, s);
    readCells(r, s, sheet);
}

void NativeReader::readColumns(ByteReader& r, SheetData& s) {
    const qsizetype n = r.count(4, "too many columns");
    int col = 0;
    for (qsizetype i = 0; i < n; ++i) {
        col += r.uintIn(1, quint64(kMaxCols - col), "column out of range");
        s.columnStyles[col - 1] = style(r);
        s.columnWidths[col - 1] = r.uintIn(0, 255 * 256, "bad column width");
        s.columnHidden[col - 1] = r.u8() != 0;
    }
}

void NativeReader::readRowHeights(ByteReader& r, SheetData& s) {
    const qsizetype n = r.count(2, "too many row heights");
    int row = 0;
    for (qsizetype i = 0; i < n; ++i) {
        row += r.uintIn(1, quint64(kMaxRows - row), "row out of range");
        const int height = r.uintIn(1, 8192, "bad row height");
        if (int(s.rowHeights.size()) < row) {
            charge((qint64(row) - qint64(s.rowHeights.size())) * qint64(sizeof(int)));
            s.rowHeights.resize(std::size_t(row), 0);
        }
        s.rowHeights[std::size_t(row - 1)] = height;
    }
}

void NativeReader::readHeadingTexts(ByteReader& r, std::vector<QString>& texts, int limit) {
    const qsizetype n = r.count(2, "too many heading texts");
    int at = 0;
    for (qsizetype i = 0; i < n; ++i) {
        at += r.uintIn(1, quint64(limit - at), "heading out of range");
        QString t = string(r);
        if (int(texts.size()) < at) {
            charge((qint64(at) - qint64(texts.size())) * qint64(sizeof(QString)));
            texts.resize(std::size_t(at));
        }
        texts[std::size_t(at - 1)] = std::move(t);
    }
}

Range readRange(ByteReader& r) {
    Range m;
    m.row1 = r.uintIn(1, kMaxRows, "row out of range");
    m.col1 = r.uintIn(1, kMaxCols, "column out of range");
    m.row2 = r.uintIn(quint64(m.row1), kMaxRows, "row out of range");
    m.col2 = r.uintIn(quint64(m.col1), kMaxCols, "column out of range");
    return m;
}

void NativeReader::readMerges(ByteReader& r, SheetData& s) {
    const qsizetype n = r.count(4, "too many merges");
    charge(qint64(n) * qint64(sizeof(Range)));
    s.merges.reserve(std::size_t(n));
    for (qsizetype i = 0; i < n; ++i)
        s.merges.push_back(readRange(r));
}

void NativeReader::readPage(ByteReader& r, PageSetup& p) {
    p.printArea = string(r);
    p.paper = r.intIn(kIntMin, kIntMax, "number out of range");
    for (double* m : {&p.leftMargin, &p.rightMargin, &p.topMargin, &p.bottomMargin, &p.headerMargin,
                      &p.footerMargin})
        *m = r.finiteF64();
    for (int* n : {&p.scale, &p.fitWidth, &p.fitHeight})
        *n = r.intIn(kIntMin, kIntMax, "number out of range");
    const quint8 flags = r.u8();
    p.landscape = flags & PageLandscape;
    p.centerH = flags & PageCenterH;
    p.centerV = flags & PageCenterV;
    p.gridlines = flags & PageGridlines;
    p.headings = flags & PageHeadings;
    p.blackAndWhite = flags & PageBlackAndWhite;
    p.header = string(r);
    p.footer = string(r);
}

void NativeReader::readViewState(ByteReader& r, SheetData& s) {
    s.activeRow = r.uintIn(1, kMaxRows, "row out of range");
    s.activeCol = r.uintIn(1, kMaxCols, "column out of range");
    s.selection = readRange(r);
    s.topRow = r.uintIn(1, kMaxRows, "row out of range");
    s.leftCol = r.uintIn(1, kMaxCols, "column out of range");
    s.minRow = r.uintIn(1, kMaxRows, "row out of range");
    s.maxRow = r.uintIn(1, kMaxRows, "row out of range");
    s.minCol = r.uintIn(1, kMaxCols, "column out of range");
    s.maxCol = r.uintIn(1, kMaxCols, "column out of range");
}

void NativeReader::readObjects(ByteReader& r, SheetData& s) {
    const qsizetype n = r.count(39, "too many objects");
    charge(qint64(n) * qint64(sizeof(SheetObject)));
    s.objects.reserve(std::size_t(n));
    for (qsizetype i = 0; i < n; ++i) {
        SheetObject o;
        const quint8 type = r.u8();
        if (type < quint8(ObjectType::Button) || type > quint8(ObjectType::DropDown))
            fail("bad object type");
        o.type = ObjectType(type);
        for (double* d : {&o.x1, &o.y1, &o.x2, &o.y2})
            *d = r.finiteF64();
        o.text = string(r);
        const qsizetype items = r.count(1, "too many items");
        charge(qint64(items) * qint64(sizeof(QString)));
        o.items.reserve(items);
        for (qsizetype k = 0; k < items; ++k)
            o.items.append(string(r));
        o.value = r.intIn(kIntMin, kIntMax, "number out of range");
        const quint8 flags = r.u8();
        o.enabled = flags & ObjectEnabled;
        o.visible = flags & ObjectVisible;
        o.linkedRow = r.uintIn(0, kMaxRows, "row out of range");
        o.linkedCol =
            r.uintIn(o.linkedRow ? 1 : 0, o.linkedRow ? kMaxCols : 0, "column out of range");
        s.objects.push_back(std::move(o));
    }
}

void NativeReader::readCells(ByteReader& r, SheetData& s, int sheet) {
    int row = 0;
    for (;;) {
        const quint64 rowStep = r.varUInt();
        if (rowStep == 0)
            break;
        if (rowStep > quint64(kMaxRows - row))
            fail("row out of range");
        row += int(rowStep);
        const int width = r.uintIn(1, kMaxCols, "column out of range");
        charge((qint64(row) - qint64(s.rows.size())) * qint64(sizeof(std::vector<Cell>)) +
               qint64(width) * qint64(sizeof(Cell)));
        s.rows.resize(std::size_t(row));
        std::vector<Cell>& cells = s.rows[std::size_t(row - 1)];
        // Below its whole rows a sheet keeps only the kept columns' cells, and a sheet not
        // kept none at all.
        const bool wholeRow = kept_.keepsWholeRow(sheet, row);
        const int keptWidth = !keepCells_ ? 0
                              : wholeRow
                                  ? width
                                  : (sheet == kept_.sheet ? std::min(width, lastKeptColumn_) : 0);
        cells.resize(std::size_t(keptWidth));
        for (int c = 0; c < keptWidth; ++c)
            cells[std::size_t(c)].style = s.columnStyles[std::size_t(c)];
        Cell dropped;

        int col = 0;
        std::uint32_t cellStyle = styleMap_[0];
        while (col < width) {
            col += r.uintIn(1, quint64(width - col), "column out of range");
            const quint8 tag = r.u8();
            if (tag & ~(kCellKindMask | kCellHasStyle))
                fail("bad cell");
            if (tag & kCellHasStyle)
                cellStyle = style(r);
            const bool keep = col <= keptWidth && (wholeRow || keptColumn_[std::size_t(col)]);
            Cell& cell = keep ? cells[std::size_t(col - 1)] : dropped;
            cell.style = cellStyle;
            switch (tag & kCellKindMask) {
            case CellBlank:
                break;
            case CellDouble:
                cell.setValue(Value::fromNumber(r.finiteF64()));
                break;
            case CellInteger: {
                const qint64 n = r.varInt();
                if (n <= -(qint64(1) << 53) || n >= (qint64(1) << 53))
                    fail("number out of range");
                cell.setValue(Value::fromNumber(double(n)));
                break;
            }
            case CellText: {
                const std::size_t index = textIndex(r);
                if (keep)
                    cell.setText(cellText(index));
                break;
            }
            case CellFalse:
            case CellTrue:
                cell.setValue(Value::fromBool((tag & kCellKindMask) == CellTrue));
                break;
            case CellError: {
                const quint8 code = r.u8();
                if (code < quint8(ErrorCode::Null) || code > quint8(ErrorCode::NA))
                    fail("bad error value");
                cell.setValue(Value::fromError(ErrorCode(code)));
                break;
            }
            case CellFormula: {
                charge(qint64(sizeof(PendingFormula)));
                // Every formula is parsed, kept or not: a look refuses what a whole reading
                // refuses, so that every paper takes the file alike.
                const bool keepFormula = keep && (!look_ || kept_.formulas);
                if (look_ && keep && !keepFormula)
                    look_->left.push_back({sheet, row, col});
                formulas_.push_back({sheet, row, col, &text(r), keepFormula});
                break;
            }
            default:
                fail("bad cell");
            }
        }
    }
}

void NativeReader::finish() {
    // Formulas go in once every sheet has its name, so that references between sheets
    // resolve. They are parsed as SetFormulaSRC parses them; the engine learns which cells
    // they read when the whole book is handed over (FormulaEngine::reset), rather than one
    // formula at a time here.
    // Cells that share a formula text cost about the same each. When the first of them has
    // been parsed, all of them are counted at that cost, so that a file of many cells sharing
    // one costly formula is refused before their memory is taken; a later one that costs more
    // (its areas cross more row buckets) adds the difference.
    std::unordered_map<const QString*, qint64> cellsOf;
    for (const PendingFormula& f : formulas_)
        ++cellsOf[f.text];
    std::unordered_map<const QString*, qint64> countedCost;
    for (const PendingFormula& f : formulas_) {
        std::unique_ptr<Formula> parsed;
        try {
            parsed = book_.engine().parse(*f.text, false, f.sheet, f.row, f.col);
        } catch (const Error&) {
            fail("bad formula");
        }
        const qint64 cost = formulaCost(*parsed);
        const auto [counted, first] = countedCost.try_emplace(f.text, cost);
        if (first)
            charge(cost > budget_ / cellsOf[f.text] ? budget_ + 1 : cost * cellsOf[f.text]);
        else if (cost > counted->second)
            charge(cost - counted->second);
        if (!keepCells_ || !f.keep)
            continue;
        Cell& cell = book_.sheetData(f.sheet).rows[std::size_t(f.row - 1)][std::size_t(f.col - 1)];
        cell.formula = std::move(parsed);
        cell.clearValue();
        cell.dirty = true;
        if (look_)
            look_->read.push_back({f.sheet, f.row, f.col});
    }
    book_.SetSheet(currentSheet_);
}

} // namespace

NativeReadAccount lastNativeReadAccount() {
    return lastAccount;
}

bool looksLikeNativeWorkbook(const QByteArray& bytes) {
    return bytes.size() >= qsizetype(sizeof kMagic) &&
           std::memcmp(bytes.constData(), kMagic, sizeof kMagic) == 0;
}

namespace {

void readInto(const QByteArray& bytes, Book& fresh, bool keepCells, LookFormulas* look = nullptr,
              const CellsToKeep& kept = {}) {
    if (!looksLikeNativeWorkbook(bytes))
        throw Error(err::BadFile, QStringLiteral("Not a workbook file"), ErrorKind::NotAWorkbook);
    if (bytes.size() < kHeaderSize)
        fail("truncated");
    const char* d = bytes.constData();
    const auto version = qFromLittleEndian<quint16>(d + kVersionOffset);
    const auto minReader = qFromLittleEndian<quint16>(d + kMinReaderOffset);
    const auto length = qFromLittleEndian<quint32>(d + kLengthOffset);
    const auto storedCrc = qFromLittleEndian<quint32>(d + kCrcOffset);
    if (quint64(length) != quint64(bytes.size() - kHeaderSize))
        fail("truncated or extended");
    quint32 crc = crc32(d + kVersionOffset, kCrcOffset - kVersionOffset);
    crc = crc32(d + kHeaderSize, bytes.size() - kHeaderSize, crc);
    if (crc != storedCrc)
        fail("checksum mismatch");
    if (version < 1 || minReader < 1 || minReader > version)
        fail("bad version");
    if (minReader > kVersion)
        throw Error(
            err::BadFileVersion,
            QStringLiteral("The workbook needs a newer program (format version %1)").arg(version));
    NativeReader reader(fresh, version, bytes.size(), keepCells, look, kept);
    reader.read(ByteReader(d + kHeaderSize, bytes.size() - kHeaderSize));
}

} // namespace

void readNativeWorkbook(const QByteArray& bytes, Book& fresh) {
    readInto(bytes, fresh, true);
}

LookFormulas readNativeValues(const QByteArray& bytes, Book& fresh, const CellsToKeep& kept) {
    LookFormulas formulas;
    readInto(bytes, fresh, true, &formulas, kept);
    return formulas;
}

void checkNativeWorkbook(const QByteArray& bytes) {
    Book outline;
    readInto(bytes, outline, false);
}

} // namespace sheet
