/*
 * Implements the book's construction, whole-content replacement, address checks, and the setters
 * for sheets, position and view. The constructors call clearAll, which leaves one empty sheet
 * named Sheet1, and SetNumSheets keeps the count between 1 and 256. Each change reports itself
 * through the notify functions. While repaint is off, these hold back cellsChanged and
 * layoutChanged, and SetRepaint sends each at most once when it comes back on. Contents move
 * between books by swapping members, after which each side's formula engine is either reset or
 * told to forget its dependencies.
 */
#include "sheet/book.h"

#include "sheet/error.h"
#include "sheet/formula_engine.h"

#include <algorithm>

namespace sheet {

namespace {
// A function-local static, so the record is built on first use; every book made without a locale
// starts from it.
LocaleRecord& defaultLocaleRecord() {
    static LocaleRecord record;
    return record;
}

QString defaultSheetName(int n) {
    return QStringLiteral("Sheet%1").arg(n);
}
} // namespace

void Book::setDefaultLocale(const LocaleRecord& locale) {
    defaultLocaleRecord() = locale;
}
LocaleRecord Book::defaultLocale() {
    return defaultLocaleRecord();
}

void Book::setLocale(const LocaleRecord& locale) {
    // The engine is reset only when one of these four fields differs; any other change to the
    // record is taken without a reset.
    const bool changed = locale.listSeparator != locale_.listSeparator ||
                         locale.decimalSeparator != locale_.decimalSeparator ||
                         locale.dateOrder != locale_.dateOrder ||
                         locale.dateSeparator != locale_.dateSeparator;
    locale_ = locale;
    // Numbers read from texts, dates and numbers joined to texts follow the locale.
    if (changed)
        engine_->reset();
}

// locale_ is a copy of the default taken now, so a later setDefaultLocale leaves this book as it
// is.
Book::Book(QObject* parent) : Book(defaultLocaleRecord(), parent) {}

Book::Book(const LocaleRecord& locale, QObject* parent)
    : QObject(parent), locale_(locale), engine_(std::make_unique<FormulaEngine>(*this)) {
    clearAll();
}

Book::~Book() = default;

// kept_ is dropped here, so the cleared book is no longer a look; the file name and stamp are left
// alone.
void Book::clearAll() {
    sheets_.clear();
    auto first = std::make_unique<SheetData>();
    first->name = defaultSheetName(1);
    sheets_.push_back(std::move(first));
    sheet_ = 1;
    styles_.clear();
    view_ = ViewOptions{};
    enableProtection_ = false;
    fillModeSwitches_.clear();
    kept_ = nullptr;
    engine_->reset();
    notifyLayoutChanged();
    notifyCellsChanged();
    emit objectsChanged();
}

// Both engines are reset because each book's cells now differ from what its engine knew; only this
// book notifies its views.
void Book::swapContents(Book& other) {
    swapMembers(other);
    engine_->reset();
    other.engine_->reset();
    notifyContentsReplaced();
}

void Book::swapContentsJustRead(Book& other) {
    swapMembers(other);
    engine_->forgetDependencies();
    other.engine_->forgetDependencies();
    notifyContentsReplaced();
}

// locale_, repaint_, the pending flags, fileName_, engine_ and readAhead_ stay with each book;
// everything else is swapped.
void Book::swapMembers(Book& other) {
    std::swap(sheets_, other.sheets_);
    std::swap(sheet_, other.sheet_);
    std::swap(styles_, other.styles_);
    std::swap(view_, other.view_);
    std::swap(enableProtection_, other.enableProtection_);
    std::swap(fillModeSwitches_, other.fillModeSwitches_);
    // The stamp of the file read goes with what was read from it.
    std::swap(stamp_, other.stamp_);
    std::swap(kept_, other.kept_);
}

void Book::notifyContentsReplaced() {
    notifyLayoutChanged();
    notifyCellsChanged();
    emit objectsChanged();
    notifyPositionChanged();
}

// Sheets count from 1, so 0 or anything past NumSheets throws err::BadAddress.
void Book::checkSheet(int sheet) const {
    if (sheet < 1 || sheet > int(sheets_.size()))
        throwNoSheet(sheet);
}

void Book::throwNoSheet(int sheet) {
    throw Error(err::BadAddress, QStringLiteral("No sheet %1").arg(sheet));
}

// Example: row 0 or column kMaxCols + 1 throws BadAddress; on a look, an in-range cell that kept_
// does not keep throws CellNotRead instead.
void Book::checkAddress(int sheet, int row, int col) const {
    checkSheet(sheet);
    if (row < 1 || row > kMaxRows || col < 1 || col > kMaxCols)
        throw Error(err::BadAddress, QStringLiteral("Bad cell address R%1C%2").arg(row).arg(col));
    if (kept_ && !kept_->keeps(sheet, row, col)) [[unlikely]]
        throw CellNotRead(sheet, row, col);
}

// Storage grows only on demand, to the last cell written. When a row is widened, the new cells
// take their column's style: writing column 3 of an empty row fills cells 1 to 3 with
// columnStyles[0..2].
Cell& Book::cellForWrite(int sheet, int row, int col) {
    checkAddress(sheet, row, col);
    SheetData& s = *sheets_[sheet - 1];
    if (int(s.rows.size()) < row)
        s.rows.resize(row);
    auto& r = s.rows[row - 1];
    if (int(r.size()) < col) {
        const auto old = int(r.size());
        r.resize(col);
        for (int c = old; c < col; ++c)
            r[c].style = s.columnStyles[c];
    }
    return r[col - 1];
}

// With repaint off, the change is only remembered; SetRepaint sends it once later.
void Book::notifyCellsChanged() {
    if (!repaint_) {
        pendingCells_ = true;
        return;
    }
    emit cellsChanged();
}

void Book::notifyLayoutChanged() {
    if (!repaint_) {
        pendingLayout_ = true;
        return;
    }
    emit layoutChanged();
}

void Book::notifyPositionChanged() {
    // The move is told at once (views raise their selection events from it); while repaint
    // is off, the view's placing of scroll bars and controls waits for it to come back.
    if (!repaint_)
        pendingLayout_ = true;
    emit positionChanged();
}

// On turning back on, layoutChanged goes before cellsChanged, and both flags are cleared, so a
// later off/on pair sends nothing unless new changes came in.
void Book::SetRepaint(bool on) {
    if (repaint_ == on)
        return;
    repaint_ = on;
    if (on) {
        if (pendingLayout_)
            emit layoutChanged();
        if (pendingCells_)
            emit cellsChanged();
        pendingLayout_ = pendingCells_ = false;
    }
}

// ---- Sheets and position

void Book::SetSheet(int sheet) {
    // A move to the current sheet sends nothing; otherwise aboutToMove carries the target sheet's
    // stored active cell.
    checkSheet(sheet);
    if (sheet_ == sheet)
        return;
    emit aboutToMove(sheet, sheets_[sheet - 1]->activeRow, sheets_[sheet - 1]->activeCol);
    sheet_ = sheet;
    notifyLayoutChanged();
    notifyCellsChanged();
    emit objectsChanged();
    notifyPositionChanged();
}

bool Book::SheetSelected(int sheet) const {
    checkSheet(sheet);
    return sheet == sheet_;
}

void Book::SetSheetSelected(int sheet, bool selected) {
    checkSheet(sheet);
    // Deselecting does nothing, since the current sheet always stays selected.
    if (selected)
        SetSheet(sheet);
}

// Shrinking drops the last sheets and pulls the current sheet back to the last one left. Growing
// names new sheets by position: going from 2 to 4 adds Sheet3 and Sheet4.
void Book::SetNumSheets(int count) {
    if (count < 1 || count > 256)
        throw Error(err::BadArgument, QStringLiteral("Bad sheet count %1").arg(count));
    while (int(sheets_.size()) > count)
        sheets_.pop_back();
    while (int(sheets_.size()) < count) {
        auto s = std::make_unique<SheetData>();
        s->name = defaultSheetName(int(sheets_.size()) + 1);
        sheets_.push_back(std::move(s));
    }
    sheet_ = std::min(sheet_, count);
    engine_->sheetsChanged();
    notifyLayoutChanged();
    notifyCellsChanged();
}

QString Book::SheetName(int sheet) const {
    return sheetData(sheet).name;
}

// A linear scan; if names repeat, the first match wins.
int Book::sheetNumber(const QString& name) const {
    for (int i = 1; i <= NumSheets(); ++i)
        if (SheetName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return 0;
}

void Book::SetSheetName(int sheet, const QString& name) {
    sheetData(sheet).name = name;
    engine_->sheetsChanged();
}

namespace {
// Example: clampTo(500, 10, 400) gives 400, and clampTo(0, 1, kMaxRows) gives 1.
int clampTo(int v, int lo, int hi) {
    return std::max(lo, std::min(v, hi));
}
} // namespace

void Book::SetRow(int row) {
    SetActiveCell(row, cur().activeCol);
}
void Book::SetCol(int col) {
    SetActiveCell(cur().activeRow, col);
}

// The selection collapses to the new active cell, and any heading selection ends.
void Book::SetActiveCell(int row, int col) {
    checkAddress(sheet_, row, col);
    emit aboutToMove(sheet_, row, col);
    SheetData& s = cur();
    s.activeRow = row;
    s.activeCol = col;
    s.selection = Range{row, col, row, col};
    s.headingsSelected = false;
    notifyPositionChanged();
}

void Book::GetActiveCell(int& row, int& col) const {
    row = cur().activeRow;
    col = cur().activeCol;
}

void Book::SetTopRow(int row) {
    // Only the row's range matters here, but on a look this still throws CellNotRead when column 1
    // of that row was not kept.
    checkAddress(sheet_, row, 1);
    cur().topRow = row;
    notifyPositionChanged();
}

void Book::SetLeftCol(int col) {
    checkAddress(sheet_, 1, col);
    cur().leftCol = col;
    notifyPositionChanged();
}

// Clamped rather than checked, so these never throw; the minimum and maximum are not compared with
// each other.
void Book::SetMinRow(int row) {
    cur().minRow = clampTo(row, 1, kMaxRows);
    notifyLayoutChanged();
}
void Book::SetMaxRow(int row) {
    cur().maxRow = clampTo(row, 1, kMaxRows);
    notifyLayoutChanged();
}
void Book::SetMinCol(int col) {
    cur().minCol = clampTo(col, 1, kMaxCols);
    notifyLayoutChanged();
}
void Book::SetMaxCol(int col) {
    cur().maxCol = clampTo(col, 1, kMaxCols);
    notifyLayoutChanged();
}

// The corners may come in any order; the range is normalised, but the active cell is the first
// corner as given. Example: (5, 4, 2, 1) selects rows 2 to 5 and columns 1 to 4, with R5C4 active.
void Book::SetSelection(int r1, int c1, int r2, int c2) {
    checkAddress(sheet_, r1, c1);
    checkAddress(sheet_, r2, c2);
    emit aboutToMove(sheet_, r1, c1);
    SheetData& s = cur();
    s.selection = Range{std::min(r1, r2), std::min(c1, c2), std::max(r1, r2), std::max(c1, c2)};
    s.activeRow = r1;
    s.activeCol = c1;
    s.headingsSelected = false;
    notifyPositionChanged();
}

void Book::SetHdrSelection(bool topLeft, bool rowHeading, bool colHeading) {
    // Selecting headings makes the selection formats style the headings, not the cells.
    cur().headingsSelected = topLeft || rowHeading || colHeading;
    notifyPositionChanged();
}

// ---- View options

void Book::setViewOptions(const ViewOptions& options) {
    view_ = options;
    notifyLayoutChanged();
}

void Book::SetViewScale(int percent) {
    view_.viewScale = clampTo(percent, 10, 400);
    notifyLayoutChanged();
}

void Book::SetEnabled(bool enabled) {
    view_.enabled = enabled;
    notifyLayoutChanged();
}

// Touches no cell or layout, so nothing is notified.
void Book::SetEnableProtection(bool enable) {
    enableProtection_ = enable;
}

void Book::Recalc() {
    engine_->recalcAll();
}

} // namespace sheet
