#pragma once

#include "sheet/cells_to_keep.h"
#include "sheet/file_stamp.h"
#include "sheet/locale_record.h"
#include "sheet/sheet_data.h"
#include "sheet/style.h"
#include "sheet/value.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace sheet {

class BookReadAhead;
struct ValuesRead;
class FormulaEngine;

// Told the path of every workbook file read whole, on the thread that read it (tests count
// the reads with it). Null: none. Set it only while no reading runs.
using ReadWatch = std::function<void(const QString& path)>;
void SetReadWatchForTests(const ReadWatch* watch);

constexpr int kFileTypeExcel97 = 11;
constexpr int kFileTypeOwn = 12;

// View switches that only the on-screen grid acts on; kept with the book so that a window
// sets them before or without a widget.
struct ViewOptions {
    bool showColHeading = true;
    bool showRowHeading = true;
    bool showEditBar = false;
    bool showEditBarCellRef = false;
    int showTabs = 0;
    bool allowDelete = true;
    bool allowDesigner = false;
    bool showLockedCellsError = true;
    bool showSelections = true;
    bool showGridLines = true;
    int fixedRows = 0;
    int showVScrollBar = 2; // 0 off, 1 on, 2 when needed
    int showHScrollBar = 2;
    int viewScale = 100; // per cent
    bool enabled = true;
    int mousePointer = 0;     // 0 arrow, 99 the custom cursor below
    QString customCursorFile; // image for mousePointer 99
    bool operator==(const ViewOptions&) const = default;
};

// The workbook together with the state of the grid control that shows it.
//
// Cells are addressed (sheet, row, column), all from 1. The members keep the names the
// program's windows use for them; setters of single properties are named Set + property.
// Every failure throws sheet::Error; a look's cell left out throws CellNotRead (Kept).
class Book : public QObject {
    Q_OBJECT
public:
    explicit Book(QObject* parent = nullptr);
    // A book with the given locale record instead of the program's default (which the main
    // thread may be setting): a book built on another thread starts so.
    explicit Book(const LocaleRecord& locale, QObject* parent = nullptr);
    ~Book() override;

    // The locale record new books start with; the program sets it once from the system.
    static void setDefaultLocale(const LocaleRecord& locale);
    static LocaleRecord defaultLocale();
    const LocaleRecord& locale() const { return locale_; }
    void setLocale(const LocaleRecord& locale); // formula results are brought up to date

    // ---- Cells
    double NumberSRC(int sheet, int row, int col) const;
    void SetNumberSRC(int sheet, int row, int col, double number);
    QString TextSRC(int sheet, int row, int col) const;
    void SetTextSRC(int sheet, int row, int col, const QString& text); // "" empties
    int TypeSRC(int sheet, int row, int col) const;             // 0, 1, 2; -1 / -2 for formulas
    QString FormulaSRC(int sheet, int row, int col) const;      // canonical, with "="; "" if none
    QString FormulaLocalSRC(int sheet, int row, int col) const; // with the locale's separators
    void SetFormulaSRC(int sheet, int row, int col, const QString& formula);
    void SetFormulaLocalSRC(int sheet, int row, int col, const QString& formula);
    // Puts on row toRow of the column the formula of (sheet, row, col) as a copy of that cell
    // would hold it: relative rows follow the move, absolute ones stay, a reference pushed off
    // the sheet reads #REF!. Spares parsing the same text again on every row of a table.
    // Throws Error(err::BadArgument) when that cell holds no formula.
    void CopyFormulaSRC(int sheet, int row, int col, int toRow);
    // The current value of a cell (the result for a formula cell).
    Value value(int sheet, int row, int col) const;
    void setValue(int sheet, int row, int col, const Value& value);
    // What the cell shows: its value in its number format with the locale's decimal separator.
    QString displayText(int sheet, int row, int col) const;
    // Formats a number as a number format shows it ("General", "0", "0.00", ...).
    QString formatNumber(double number, const QString& numberFormat) const;

    // Current-sheet shorthands.
    double NumberRC(int row, int col) const { return NumberSRC(sheet_, row, col); }
    QString TextRC(int row, int col) const { return TextSRC(sheet_, row, col); }

    // ---- Blocks (current sheet unless a sheet is given)
    void ClearRange(int r1, int c1, int r2, int c2,
                    int what); // 1 values and formats, 2 formats, 3 values
    void DeleteRange(int r1, int c1, int r2, int c2, int shift);
    void SortRows(int r1, int c1, int r2, int c2, bool byRows, int key1, int key2 = 0,
                  int key3 = 0);
    void SortBlock(int r1, int c1, int r2, int c2, bool byRows, int key);
    void Recalc();

    // ---- Sheets and position
    int Sheet() const { return sheet_; }
    void SetSheet(int sheet);
    bool SheetSelected(int sheet) const;
    void SetSheetSelected(int sheet, bool selected);
    int NumSheets() const { return int(sheets_.size()); }
    void SetNumSheets(int count);
    QString SheetName(int sheet) const;
    void SetSheetName(int sheet, const QString& name);
    int sheetNumber(const QString& name) const; // any case; 0 when no sheet has that name
    int Row() const { return cur().activeRow; }
    int Col() const { return cur().activeCol; }
    void SetRow(int row);
    void SetCol(int col);
    void SetActiveCell(int row, int col);
    void GetActiveCell(int& row, int& col) const;
    int TopRow() const { return cur().topRow; }
    void SetTopRow(int row);
    int LeftCol() const { return cur().leftCol; }
    void SetLeftCol(int col);
    int MinRow() const { return cur().minRow; }
    int MaxRow() const { return cur().maxRow; }
    int MinCol() const { return cur().minCol; }
    int MaxCol() const { return cur().maxCol; }
    void SetMinRow(int row);
    void SetMaxRow(int row);
    void SetMinCol(int col);
    void SetMaxCol(int col);

    // ---- Selection; formats act on every cell of it
    void SetSelection(int r1, int c1, int r2, int c2);
    Range Selection() const { return cur().selection; }
    int SelStartRow() const { return cur().selection.row1; }
    int SelStartCol() const { return cur().selection.col1; }
    int SelEndRow() const { return cur().selection.row2; }
    int SelEndCol() const { return cur().selection.col2; }
    // Selects the heading cells themselves: until the next cell selection, the selection
    // formats below style the row and column headings (HeadingStyle) instead of cells.
    void SetHdrSelection(bool topLeft, bool rowHeading, bool colHeading);
    bool HeadingsSelected() const { return cur().headingsSelected; }
    // The headings' look on a sheet; the default style until it has been set.
    const Style& HeadingStyle(int sheet) const;
    bool HasHeadingStyle(int sheet) const;

    QString NumberFormat() const;
    void SetNumberFormat(const QString& format);
    int HAlign() const;
    void SetHAlign(int align);
    int VAlign() const;
    void SetVAlign(int align);
    bool WordWrap() const;
    void SetWordWrap(bool wrap);
    QString FontName() const;
    void SetFontName(const QString& name);
    double FontSize() const;
    void SetFontSize(double points);
    bool FontBold() const;
    void SetFontBold(bool bold);
    bool FontItalic() const;
    void SetFontItalic(bool italic);
    bool FontUnderline() const;
    void SetFontUnderline(bool underline);
    Bgr FontColor() const;
    void SetFontColor(Bgr color);
    void SetFont(const QString& name, double size, bool bold, bool italic, bool underline,
                 bool strikeout, Bgr color);
    // pattern 0 none, 1 solid.
    void SetPattern(int pattern, Bgr foreground, Bgr background);
    // Edge styles as BorderStyle numbers, -1 leaves an edge unchanged. outline draws round the
    // selection's outer edge; left, right, top and bottom apply to every cell of it.
    void SetBorder(int outline, int left, int right, int top, int bottom, Bgr color);
    void SetMergeCells(bool merge); // merges or unmerges the selection
    // The style of a cell as it stands, and a style given to a block outright.
    const Style& CellStyle(int sheet, int row, int col) const;
    void SetCellStyle(int sheet, int row, int col, const Style& style);

    // ---- Columns and rows of the current sheet
    int ColumnWidthOf(int col) const; // 1/256 of a character
    void SetColumnWidthOf(int col, int width);
    void SetColumnWidthRange(int c1, int c2, int width);
    int RowHeightOf(int row) const; // twips
    void SetRowHeightOf(int row, int height);
    bool ColHidden(int col) const;
    void SetColHidden(int col, bool hidden);
    QString ColText(int col) const; // custom heading text, "" for the letter
    void SetColText(int col, const QString& text);
    QString RowText(int row) const;
    void SetRowText(int row, const QString& text);

    // ---- Protection
    void ProtectSelection(bool locked, bool hidden);
    void GetProtection(bool& locked, bool& hidden) const; // of the active cell
    bool isLocked(int sheet, int row, int col) const;
    bool EnableProtection() const { return enableProtection_; }
    void SetEnableProtection(bool enable);

    // ---- In-sheet objects of the current sheet, numbered from 1
    int ObjCreate(ObjectType type, double x1, double y1, double x2, double y2);
    int ObjectCount() const { return int(cur().objects.size()); }
    const SheetObject& Object(int n) const;
    void SetObjectPos(int n, double x1, double y1, double x2, double y2);
    QString ObjectText(int n) const;
    void SetObjectText(int n, const QString& text);
    void ClearObjectItems(int n);
    void AddObjectItem(int n, const QString& text);
    QStringList ObjectItems(int n) const;
    int ObjectValue(int n) const;
    void SetObjectValue(int n, int value);
    void SetObjectLinkedCell(int n, int row, int col);
    bool ObjectEnabled(int n) const;
    void SetObjectEnabled(int n, bool enabled);
    void SetObjectVisible(int n, bool visible);

    // ---- Switches
    // Index n switches in-sheet object n of the current sheet on or off.
    bool FillModeSwitch(int n) const;
    void SetFillModeSwitch(int n, bool on);
    // Off: bulk changes repaint nothing; turning it on repaints once.
    bool Repaint() const { return repaint_; }
    void SetRepaint(bool on);

    // ---- View options
    const ViewOptions& view() const { return view_; }
    ViewOptions& viewOptions() { return view_; }
    void setViewOptions(const ViewOptions& options);
    int ViewScale() const { return view_.viewScale; }
    void SetViewScale(int percent);
    bool Enabled() const { return view_.enabled; }
    void SetEnabled(bool enabled);

    // ---- Printing (page set-up of the current sheet)
    const PageSetup& Page() const { return cur().page; }
    PageSetup& PageSetupOf(int sheet);
    QString PrintArea() const { return cur().page.printArea; }
    void SetPrintArea(const QString& area);
    void SetPrintMargins(double left, double right, double top, double bottom);
    // Flag A: fit the print area to one page wide. Flag B: centre it across the page.
    bool PageFlagA() const;
    void SetPageFlagA(bool on);
    bool PageFlagB() const;
    void SetPageFlagB(bool on);
    // Rows repeated at the top of every printed page of the current sheet that begins below
    // them, as a spreadsheet's print titles; (0, 0) sets none.
    void SetPrintTitleRows(int first, int last);
    // The print area's ranges as (sheet, range); the used area of the current sheet if empty.
    std::vector<std::pair<int, Range>> PrintRanges() const;

    // ---- Files
    // Replaces the whole book; returns the type read. On failure the book is unchanged.
    // A book keeps the stamp of the file it read or wrote last (or was named after): a save of
    // its own type over that file is refused once the file was replaced since, and a save to
    // another name is refused where a file stands. A book that holds no file's copy (its read
    // failed, or it was built here) is refused wherever a file stands.
    int Read(const QString& path);
    void Write(const QString& path, int type) const;
    // Checks a save of the book's own type to path as Write would, writing nothing: throws
    // the refusal Write would throw before it writes.
    void CheckSave(const QString& path) const;
    QString FileName() const { return fileName_; }
    // Names the book after path. Unless the book read or wrote that file, it never replaces
    // what stands there now (FileStamp::TakeUnread).
    void SetFileName(const QString& path);
    // Names the book after path, a file it did not read, with the stamp the caller took of path
    // when it decided what stands there (asFound names path): a file made there since is then
    // never taken for the book's own, and what stood then is the caller's to replace.
    void SetFileName(const QString& path, const FileStamp& asFound);
    const FileStamp& Stamp() const { return stamp_; }
    // The cells a look at the file kept (sheet/cells_to_keep.h); null when the book holds all
    // that was read. Every other cell of a look throws CellNotRead when asked for, so does a
    // formula set in it, and a look is never written or printed.
    const CellsToKeep* Kept() const { return kept_; }
    // Throws Error(number) when the book is a look: what holds some of a file's cells is never
    // written or printed.
    void RefuseLook(int number) const;
    // The program renamed the file the book holds (FileStamp::FollowRename): the book's name
    // and stamp go with it.
    void FollowRename(const FileStamp& before, const FileStamp& after);

    // ---- Access for the component's own file writers, view and printer
    // Inline: the rule checks reach thousands of cells through it in one pass. A look's cells
    // are not all there (Kept): a reader of the cells through it checks Kept first.
    const SheetData& sheetData(int sheet) const {
        if (sheet < 1 || sheet > int(sheets_.size())) [[unlikely]]
            throwNoSheet(sheet);
        return *sheets_[std::size_t(sheet - 1)];
    }
    SheetData& sheetData(int sheet) {
        return const_cast<SheetData&>(static_cast<const Book*>(this)->sheetData(sheet));
    }
    const StyleTable& styles() const { return styles_; }
    StyleTable& styles() { return styles_; }
    FormulaEngine& engine() const { return *engine_; }
    // The switches as set, apart from the objects they mirror (for the file reader and writer).
    const std::vector<bool>& fillModeSwitches() const { return fillModeSwitches_; }
    std::vector<bool>& fillModeSwitches() { return fillModeSwitches_; }
    // Replaces everything with what other holds, leaving other empty (used by readers).
    void swapContents(Book& other);
    // Drops every sheet and style: one empty sheet, the default view and page set-up.
    void clearAll();
    Cell& cellForWrite(int sheet, int row, int col); // creates the cell
    void checkAddress(int sheet, int row, int col) const;
    void notifyCellsChanged();
    void notifyLayoutChanged();
    void notifyPositionChanged();

signals:
    void cellsChanged();    // values or formats changed
    void layoutChanged();   // widths, heights, sheets, usable area, view options; also when
                            // repaint comes back on after a move made while it was off
    void objectsChanged();  // in-sheet objects added or changed
    void positionChanged(); // active cell, selection, top row or left column
    // Before the active cell moves to another cell or sheet (an open entry in a view ends on
    // its own cell first).
    void aboutToMove(int sheet, int row, int col);

private:
    const SheetData& cur() const { return *sheets_[sheet_ - 1]; }
    SheetData& cur() { return *sheets_[sheet_ - 1]; }
    void putValue(int sheet, int row, int col, Value value);
    void removeFormula(int sheet, Cell& cell, int row, int col);
    void syncLinkedObjects(int sheet, int row, int col);
    Style styleOf(const SheetData& s, int row, int col) const;
    void applyToSelection(const std::function<void(Style&)>& change);
    const Style& activeStyle() const;
    SheetObject& object(int n);
    void checkSheet(int sheet) const;
    [[noreturn]] static void throwNoSheet(int sheet);

    std::vector<std::unique_ptr<SheetData>> sheets_;
    int sheet_ = 1;
    StyleTable styles_;
    LocaleRecord locale_;
    ViewOptions view_;
    bool enableProtection_ = false;
    bool repaint_ = true;
    bool pendingCells_ = false;
    bool pendingLayout_ = false;
    std::vector<bool> fillModeSwitches_;
    QString fileName_;
    mutable FileStamp stamp_;
    std::unique_ptr<FormulaEngine> engine_;
    BookReadAhead* readAhead_ = nullptr;
    const CellsToKeep* kept_ = nullptr;

    // Reads path into a new book with the given locale, touching nothing else: any thread may
    // call it. The new book is stamped and named after path.
    static std::unique_ptr<Book> readDetached(const QString& path, const LocaleRecord& locale);
    // As readDetached, but a look that keeps only cells when it knows every one of them
    // (ValuesRead::knowsEveryKeptCell); else the whole book.
    static std::unique_ptr<Book> readLookDetached(const QString& path, const LocaleRecord& locale,
                                                  const CellsToKeep& cells);
    // Takes over what fresh read, as Read does; fresh is left with the old contents.
    void takeRead(Book& fresh);
    // As swapContents, for other just read: its formulas are all out of date, and what this
    // book gives up is only freed, so no cell is walked.
    void swapContentsJustRead(Book& other);
    void swapMembers(Book& other);
    void notifyContentsReplaced();

    friend class BookReadAhead;
    friend class FormulaEngine;
    // The one reader that makes a look (it keeps the cells given).
    friend ValuesRead ReadValues(const QString& path, const LocaleRecord& locale,
                                 const CellsToKeep& kept);
};

} // namespace sheet
