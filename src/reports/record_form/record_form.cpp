/*
 * Lays out the standard two-page record of a seafarer's hours and writes header values and month
 * day grids into either form kind at a row offset. FormCells gives each kind's cell positions,
 * relative to that offset. Painter turns form rows into sheet rows and formats through the book's
 * selection, and SheetKeeper puts the caller's sheet back afterwards. CopyMonthDays copies a
 * workbook month into the grid, and on a ship form it turns work marks into rest marks.
 * MarkSevenDaysNotVerified then overwrites seven-day rest values that fall in a gap.
 */
#include "reports/record_form/record_form.h"

#include "sheet/book.h"
#include "workhours/book_calendar.h"
#include "workhours/book_layout.h"
#include "workhours/cell_access.h"

#include <cmath>

namespace reports {

namespace {

// Standard form positions as {row, col}. They match the cells layPageOne and layPageTwo underline
// and embolden, such as the ship name at {10,4} over its line running to column 30.
RecordFormCells standardCells() {
    RecordFormCells c;
    c.company = {1, 3};
    c.company2 = {52, 3};
    c.ship = {10, 4};
    c.imo = {10, 36};
    c.flag = {10, 50};
    c.crewName = {13, 7};
    c.rank = {13, 50};
    c.monthYear = {16, 5};
    c.watchkeeper = {56, 51};
    c.signOfficer = {32, 22};
    c.signOfficerTitle = {32, 47};
    c.master = {35, 14};
    c.crewSignature = {35, 39};
    c.flagSignature = {39, 44};
    c.crewPage2 = {56, 7};
    c.rankPage2 = {56, 35};
    c.dept = {16, 36};
    c.shipPage2 = {55, 7};
    c.deptPage2 = {55, 35};
    c.monthYearPage2 = {55, 51};
    // The tick cells are the two medium boxes laid on row 15.
    c.tick1 = {15, 22};
    c.tick2 = {15, 25};
    c.noRecords1 = {14, 7};
    c.noRecords2 = {57, 7};
    // The hours are numbered on row 60, above the heading rows 61 to 64, and again on row 96,
    // below the day rows that start at 65.
    c.hourRow1 = 60;
    c.hourRow2 = 96;
    c.firstDayRow = 65;
    c.lastRow = 106;
    // ClearRecordHeader blanks these cells. The department and page-two names that are missing
    // here are emptied through WritePageNames instead.
    c.headerClearList = {{{107, 1},
                          {10, 4},
                          {10, 36},
                          {10, 50},
                          {13, 7},
                          {13, 50},
                          {16, 5},
                          {32, 22},
                          {32, 47},
                          {35, 14},
                          {35, 39},
                          {39, 44},
                          {56, 4},
                          {56, 35},
                          {56, 51}}};
    // Two ranges, so page 2 starts at row 51, and the rows between the ranges are not printed.
    c.printArea = "Sheet1!$A$1:$BC$45,$A$51:$BC$106";
    return c;
}

// Fields left unassigned here keep RecordFormCells' defaults, and writeCell writes only cells
// whose isSet() holds.
RecordFormCells shipCells() {
    RecordFormCells c;
    c.company = {1, 1};
    c.ship = {5, 4};
    c.imo = {5, 36};
    c.flag = {5, 50};
    c.crewName = {6, 7};
    c.rank = {6, 50};
    c.monthYear = {7, 5};
    c.watchkeeper = {7, 50};
    c.signOfficer = {56, 14};
    c.master = {55, 14};
    c.crewSignature = {55, 41};
    c.flagSignature = {58, 51};
    c.tick1 = {15, 22};
    c.tick2 = {15, 25};
    c.noRecords1 = {8, 1};
    c.hourRow1 = 12;
    c.hourRow2 = 48;
    c.firstDayRow = 17;
    c.lastRow = 61;
    c.headerClearList = {{{62, 1},
                          {5, 4},
                          {5, 36},
                          {5, 50},
                          {6, 7},
                          {6, 50},
                          {7, 5},
                          {57, 14},
                          {57, 41},
                          {55, 14},
                          {55, 41},
                          {58, 51},
                          {6, 7},
                          {6, 50},
                          {7, 50}}};
    c.printArea = "Sheet1!$A$1:$BC$61";
    return c;
}

// Keeps the book's current sheet while a routine works on another one.
class SheetKeeper {
public:
    // The previous sheet is captured before switching, so a routine that returns early still
    // restores it.
    SheetKeeper(sheet::Book& book, int sheet) : book_(book), previous_(book.Sheet()) {
        book.SetSheet(sheet);
    }
    ~SheetKeeper() {
        // The previous sheet is restored only if its index is still within the book's sheet count.
        if (previous_ <= book_.NumSheets())
            book_.SetSheet(previous_);
    }

private:
    sheet::Book& book_;
    int previous_;
};

// Layout helpers working on the current sheet, rows already shifted.
struct Painter {
    sheet::Book& book;
    // Rows passed to Painter are form rows, and offset is added to each one, so the same calls lay
    // a form at any height on a sheet.
    int offset;

    void text(int row, int col, const QString& text, double size = 9, bool bold = false,
              bool italic = false) {
        book.SetTextSRC(book.Sheet(), offset + row, col, text);
        font(row, col, row, col, size, bold, italic);
    }
    // Formats whatever is selected, so every helper leaves the book's selection moved as a side
    // effect.
    void font(int r1, int c1, int r2, int c2, double size, bool bold, bool italic = false) {
        book.SetSelection(offset + r1, c1, offset + r2, c2);
        book.SetFont(QStringLiteral("Arial"), size, bold, italic, false, false, sheet::kBlack);
    }
    void align(int r1, int c1, int r2, int c2, sheet::HAlign how) {
        book.SetSelection(offset + r1, c1, offset + r2, c2);
        book.SetHAlign(int(how));
    }
    // A line under a value cell that runs to c2.
    void underline(int row, int c1, int c2) {
        book.SetSelection(offset + row, c1, offset + row, c2);
        book.SetBorder(-1, -1, -1, -1, int(sheet::BorderStyle::Thin), sheet::kBlack);
    }
    // A value cell in bold type over its line, which runs to lastCol.
    void value(int row, int col, int lastCol, double size) {
        font(row, col, row, col, size, true);
        underline(row, col, lastCol);
    }
    void box(int r1, int c1, int r2, int c2, sheet::BorderStyle style = sheet::BorderStyle::Thin) {
        book.SetSelection(offset + r1, c1, offset + r2, c2);
        const int s = int(style);
        book.SetBorder(-1, s, s, s, s, sheet::kBlack);
    }
    // Merged heading cells also wrap and centre both ways, so a long heading such as "Least rest
    // in 24 hours" fits in its narrow column.
    void merge(int r1, int c1, int r2, int c2) {
        book.SetSelection(offset + r1, c1, offset + r2, c2);
        book.SetMergeCells(true);
        book.SetWordWrap(true);
        book.SetHAlign(int(sheet::HAlign::Center));
        book.SetVAlign(int(sheet::VAlign::Center));
    }
    void height(int row, int twips) { book.SetRowHeightOf(offset + row, twips); }
};

// Column widths are given as characters times 256. For example, 2.1 characters is int(2.1 * 256) =
// 537.
constexpr int kCharWidth = 256;

constexpr int kRemarksCol = 52;

// The remarks take what the window's width leaves at its starting zoom: every remark the
// exceptions write and a typed comment of 30 characters in the remarks' small type.
void layColumns(sheet::Book& book) {
    // Column 1 holds the date and columns 2 to 49 the 48 half-hours. Columns 50 and 51 hold work
    // and rest hours, 52 the remarks, and 53 and 54 the least rest in 24 hours and the rest in 7
    // days.
    book.SetColumnWidthOf(1, int(8.5 * kCharWidth));
    book.SetColumnWidthRange(2, 49, int(2.1 * kCharWidth));
    book.SetColumnWidthRange(50, 51, 6 * kCharWidth);
    book.SetColumnWidthOf(kRemarksCol, 23 * kCharWidth);
    book.SetColumnWidthRange(53, 54, int(6.5 * kCharWidth));
    // Column kFormColumns is only 30 units wide, a thin edge column that the titles' centre-across
    // stops before.
    book.SetColumnWidthOf(kFormColumns, 30);
}

void layPageOne(Painter& p) {
    // The company cell at {1,3} gets its type here, and the value is written later.
    p.font(1, 3, 1, 3, 11, true);
    p.text(3, 1, QStringLiteral("RECORD OF HOURS OF WORK AND HOURS OF REST OF SEAFARERS"), 14,
           true);
    // Rows tall enough for the large titles, which a standard row would cut off.
    p.height(3, 405);
    // Centre-across centres the title over the form's width without merging cells.
    p.align(3, 1, 3, kFormColumns - 1, sheet::HAlign::CenterAcross);
    p.text(5, 1,
           QStringLiteral("Monthly record of one seafarer, kept on board and shown on inspection"),
           9, false, true);
    p.align(5, 1, 5, kFormColumns - 1, sheet::HAlign::CenterAcross);

    // A name of 30 wide letters after its prefix reaches the IMO label.
    p.text(10, 1, QStringLiteral("Name of Ship :"), 9, true);
    // These value cells are the ship, IMO and flag positions in standardCells. AlignImoCell later
    // centres the IMO number across columns 36 to 40, the length of its line.
    p.value(10, 4, 30, 9);
    p.text(10, 32, QStringLiteral("IMO No. :"), 9, true);
    p.value(10, 36, 40, 10);
    p.text(10, 45, QStringLiteral("Flag :"), 9, true);
    p.value(10, 50, 54, 10);

    p.text(13, 1, QStringLiteral("Seafarer :"), 9, true);
    p.value(13, 7, 40, 10);
    p.text(13, 45, QStringLiteral("Rank :"), 9, true);
    p.value(13, 50, 54, 10);

    // The window says how to mark them: the paper only names them.
    p.text(15, 1, QStringLiteral("Rules applied :"), 9, true);
    p.box(15, 22, 15, 22, sheet::BorderStyle::Medium);
    // Only the tick cells are centred: a centred label would spill over its tick box and lose
    // its first letter.
    p.align(15, 22, 15, 22, sheet::HAlign::Center);
    p.align(15, 25, 15, 25, sheet::HAlign::Center);
    // The 10-point bold type covers columns 22 to 25 and must come before the labels, because each
    // p.text call at 23 and 26 then sets its own 8-point type. In the opposite order the labels
    // would be bold 10.
    p.font(15, 22, 15, 25, 10, true);
    p.text(15, 23, QStringLiteral("ILO"), 8);
    p.box(15, 25, 15, 25, sheet::BorderStyle::Medium);
    p.text(15, 26, QStringLiteral("STCW"), 8);

    p.text(16, 1, QStringLiteral("Month / Year :"), 9, true);
    p.font(16, 5, 16, 5, 11, true);
    p.text(16, 29, QStringLiteral("Department :"), 9, true);
    p.value(16, 36, 54, 10);

    const char* const rules[] = {
        "Minimum hours of rest: 10 hours in any 24-hour period and 77 hours in any 7-day period.",
        "Hours of rest may be divided into no more than two periods, one of which is at least 6 "
        "hours long;",
        "the interval between consecutive periods of rest does not exceed 14 hours.",
        "Musters, fire-fighting and lifeboat drills are held so as to disturb rest periods as "
        "little as possible.",
    };
    // The four rules fill rows 19 to 22.
    int row = 19;
    for (const char* line : rules)
        p.text(row++, 1, QString::fromLatin1(line), 8);
    p.text(25, 1,
           QStringLiteral("I agree that this record is an accurate reflection of the hours of "
                          "work and rest of the seafarer concerned."),
           8, false, true);

    // The names of 30 characters the vessel information keeps take the whole line up to the
    // next value, so the second value of each line has its label above it.
    p.text(31, 47, QStringLiteral("Title :"), 8, true);
    p.text(32, 1, QStringLiteral("Name of authorized person :"), 9, true);
    p.value(32, 22, 45, 9);
    p.value(32, 47, 54, 9);

    p.text(34, 39, QStringLiteral("Seafarer :"), 8, true);
    p.text(35, 1, QStringLiteral("Master :"), 9, true);
    p.value(35, 14, 37, 9);
    p.value(35, 39, 54, 9);
    p.text(37, 1, QStringLiteral("Signature :"), 8);
    p.underline(37, 14, 37);
    p.text(37, 33, QStringLiteral("Signature :"), 8);
    p.underline(37, 39, 54);

    p.text(39, 33, QStringLiteral("Flag State :"), 9, true);
    p.font(39, 44, 39, 44, 10, true);
    // Row 44 falls inside page 1's print range, which ends at row 45.
    p.text(44, 1, QStringLiteral("Page 1 of 2"), 8, false, true);
}

void layDayGrid(Painter& p) {
    // Only the standard form is laid here, so its positions are used whatever form kind callers
    // work with later.
    const RecordFormCells& c = FormCells(RecordFormKind::Standard);
    p.text(c.hourRow1 - 2, 2, QStringLiteral("Hours of work: each half-hour worked is marked X"), 8,
           true);
    for (const int hourRow : {c.hourRow1, c.hourRow2}) {
        p.text(hourRow, 1, QStringLiteral("Hour"), 8, true);
        // Only hours 10 to 24 are written here, and WriteHourNumbers writes hours 1 to 9. Hour n
        // goes in column 2n, so hour 10 sits in column 20 over its half-hours 20 and 21.
        for (int n = 10; n <= 24; ++n) {
            p.book.SetNumberSRC(p.book.Sheet(), p.offset + hourRow, 2 * n, n);
        }
        // Each hour's number stands over its two half-hours: one half-hour column is too
        // narrow for two digits in a spreadsheet program.
        for (int n = 1; n <= 24; ++n) {
            // The merges run from columns 2 and 3 for hour 1 through columns 48 and 49 for hour
            // 24, covering the whole half-hour grid.
            p.book.SetSelection(p.offset + hourRow, 2 * n, p.offset + hourRow, 2 * n + 1);
            p.book.SetMergeCells(true);
        }
        p.font(hourRow, 2, hourRow, 49, 7, true);
        p.align(hourRow, 2, hourRow, 49, sheet::HAlign::Center);
        p.box(hourRow, 1, hourRow, kDayGridColumns);
    }
    // Heading rows run from just below the first hour row to just above the first day row, so rows
    // 61 to 64 on the standard form.
    const int head1 = c.hourRow1 + 1, head2 = c.firstDayRow - 1;
    p.merge(head1, 1, head2, 1);
    p.text(head1, 1, QStringLiteral("Date"), 8, true);
    p.merge(head1, 2, head2, 49);
    p.text(head1, 2, QStringLiteral("Half-hours from 00:00 to 24:00"), 8, true);
    const char* const heads[] = {"Hours of work", "Hours of rest", "Remarks",
                                 "Least rest in 24 hours", "Rest in 7 days"};
    for (int i = 0; i < 5; ++i) {
        p.merge(head1, 50 + i, head2, 50 + i);
        p.text(head1, 50 + i, QString::fromLatin1(heads[i]), 7, true);
    }
    p.box(head1, 1, head2, kDayGridColumns);

    const int last = c.firstDayRow + kFormDays - 1;
    p.font(c.firstDayRow, 1, last, kDayGridColumns, 8, false);
    p.align(c.firstDayRow, 1, last, kDayGridColumns, sheet::HAlign::Center);
    p.box(c.firstDayRow, 1, last, kDayGridColumns);
    // The remarks get their smaller 7-point type after the whole grid's 8-point type. Reversing
    // the two calls would lose it.
    p.font(c.firstDayRow, kRemarksCol, last, kRemarksCol, 7, false);
    // Only the hour columns, 50 and 51 and then 53 and 54, show one decimal. The remarks column 52
    // keeps its text.
    p.book.SetSelection(p.offset + c.firstDayRow, 50, p.offset + last, 51);
    p.book.SetNumberFormat(QStringLiteral("0.0"));
    p.book.SetSelection(p.offset + c.firstDayRow, 53, p.offset + last, 54);
    p.book.SetNumberFormat(QStringLiteral("0.0"));
}

void layPageTwo(Painter& p) {
    // The company cell of page 2 at {52,3}, which the standard cells call company2.
    p.font(52, 3, 52, 3, 11, true);
    p.text(54, 1, QStringLiteral("RECORD OF HOURS OF WORK AND HOURS OF REST"), 12, true);
    p.height(54, 360);
    p.align(54, 1, 54, kFormColumns - 1, sheet::HAlign::CenterAcross);
    // The page read alone names its ship, department and month, as page 1 does.
    p.text(55, 1, QStringLiteral("Ship :"), 8, true);
    // These value cells are shipPage2, deptPage2 and monthYearPage2 in standardCells.
    p.value(55, 7, 31, 8);
    p.text(55, 32, QStringLiteral("Dept. :"), 8, true);
    p.value(55, 35, 45, 8);
    p.text(55, 46, QStringLiteral("Month :"), 8, true);
    p.value(55, 51, 54, 8);
    // One line holds the longest name, the longest rank and the watchkeeper mark.
    p.text(56, 1, QStringLiteral("Seafarer :"), 8, true);
    // These value cells are crewPage2, rankPage2 and watchkeeper in standardCells.
    p.value(56, 7, 31, 8);
    p.text(56, 32, QStringLiteral("Rank :"), 8, true);
    p.value(56, 35, 45, 8);
    p.text(56, 46, QStringLiteral("Watchkeeper :"), 8, true);
    p.font(56, 51, 56, 51, 8, true);
    layDayGrid(p);
    // The legend sits on row 98, between the second hour row (96) and the signature lines (101).
    p.text(98, 1, QStringLiteral("X = half-hour of work; an empty cell is a half-hour of rest."), 8,
           false, true);
    p.text(101, 1, QStringLiteral("Master :"), 9, true);
    p.underline(101, 8, 24);
    p.text(101, 30, QStringLiteral("Seafarer :"), 9, true);
    p.underline(101, 37, 54);
    p.text(105, 1, QStringLiteral("Page 2 of 2"), 8, false, true);
}

void writeCell(sheet::Book& book, int sheet, int offset, FormCell cell, const QString& text) {
    // Positions a form kind does not use are skipped, so the same writer serves both kinds.
    if (cell.isSet())
        book.SetTextSRC(sheet, offset + cell.row, cell.col, text);
}

} // namespace

const RecordFormCells& FormCells(RecordFormKind kind) {
    // Each table is built once, on the first call. Function-local statics get thread-safe
    // initialisation in C++11, and any kind other than Ship gets the standard table.
    static const RecordFormCells standard = standardCells();
    static const RecordFormCells ship = shipCells();
    return kind == RecordFormKind::Ship ? ship : standard;
}

void LayStandardRecordForm(sheet::Book& book, int sheet, int rowOffset) {
    SheetKeeper keep(book, sheet);
    // Column widths apply to whole columns of the sheet, whatever rowOffset is.
    layColumns(book);
    Painter p{book, rowOffset};
    layPageOne(p);
    layPageTwo(p);
    AlignImoCell(book, sheet, RecordFormKind::Standard, rowOffset);
    // The last selection Painter left is replaced by the form's first cell.
    book.SetSelection(rowOffset + 1, 1, rowOffset + 1, 1);
    book.SetActiveCell(rowOffset + 1, 1);
}

void BuildWorkRptTemplate(sheet::Book& book) {
    book.clearAll();
    LayStandardRecordForm(book, 1, 0);
    // The print area's sheet name and ranges come from the standard cells' printArea string, so
    // the form must be laid on that sheet at offset 0.
    book.SetPrintArea(QString::fromLatin1(FormCells(RecordFormKind::Standard).printArea));
    sheet::PageSetup& page = book.PageSetupOf(1);
    // Paper 9 is the same A4 code print_pages uses, portrait and one page wide. Margins are half
    // an inch, and protection is switched on after everything is laid.
    page.paper = 9;
    page.landscape = false;
    page.fitWidth = 1;
    page.centerH = true;
    book.SetPrintMargins(0.5, 0.5, 0.5, 0.5);
    book.SetEnableProtection(true);
}

void AlignImoCell(sheet::Book& book, int sheet, RecordFormKind kind, int rowOffset) {
    SheetKeeper keep(book, sheet);
    const FormCell imo = FormCells(kind).imo;
    // The IMO cell and the four columns after it. On both kinds the IMO is at column 36, so the
    // number centres over columns 36 to 40.
    book.SetSelection(rowOffset + imo.row, imo.col, rowOffset + imo.row, imo.col + 4);
    book.SetHAlign(int(sheet::HAlign::CenterAcross));
}

void WriteHourNumbers(sheet::Book& book, int sheet, RecordFormKind kind, int rowOffset) {
    const RecordFormCells& c = FormCells(kind);
    // Hours 1 to 9 go in columns 2 to 18 on both hour rows of the chosen kind. Together with
    // layDayGrid's 10 to 24, this completes the standard form's numbering.
    for (int n = 1; n <= 9; ++n) {
        book.SetNumberSRC(sheet, rowOffset + c.hourRow1, 2 * n, n);
        book.SetNumberSRC(sheet, rowOffset + c.hourRow2, 2 * n, n);
    }
}

QString MonthYearText(const QString& monthName, int year) {
    return monthName + QStringLiteral(" / ") + QString::number(year);
}

void ClearRecordHeader(sheet::Book& book, int sheet, RecordFormKind kind, int rowOffset) {
    const RecordFormCells& c = FormCells(kind);
    // After the listed cells are blanked, the department and page-two names are emptied too. On
    // the ship form those positions are unset and skipped.
    for (const FormCell& cell : c.headerClearList)
        book.SetTextSRC(sheet, rowOffset + cell.row, cell.col, QString());
    WritePageNames(book, sheet, kind, rowOffset, {}, {}, {});
}

void WriteImoNumber(sheet::Book& book, int sheet, int row, int col, qint32 imo) {
    // An IMO of 0 leaves the cell empty, so the form does not show a 0.
    if (imo != 0)
        book.SetNumberSRC(sheet, row, col, imo);
    else
        book.SetTextSRC(sheet, row, col, QString());
}

void WriteRecordHeader(sheet::Book& book, int sheet, RecordFormKind kind, int rowOffset,
                       const RecordHeader& h) {
    const RecordFormCells& c = FormCells(kind);
    // The crew name fills three cells (name, signature and page 2), and the flag fills two.
    writeCell(book, sheet, rowOffset, c.ship, h.ship);
    // The IMO goes through WriteImoNumber rather than writeCell, so it is written as a number.
    WriteImoNumber(book, sheet, rowOffset + c.imo.row, c.imo.col, h.imo);
    writeCell(book, sheet, rowOffset, c.flag, h.flag);
    writeCell(book, sheet, rowOffset, c.crewName, h.crewName);
    writeCell(book, sheet, rowOffset, c.rank, h.rank);
    writeCell(book, sheet, rowOffset, c.monthYear, h.monthYear);
    writeCell(book, sheet, rowOffset, c.watchkeeper,
              h.watchkeeper ? QStringLiteral("YES") : QStringLiteral("NO"));
    writeCell(book, sheet, rowOffset, c.signOfficer, h.signOfficer);
    writeCell(book, sheet, rowOffset, c.signOfficerTitle, h.signOfficerTitle);
    writeCell(book, sheet, rowOffset, c.master, h.master);
    writeCell(book, sheet, rowOffset, c.crewSignature, h.crewName);
    writeCell(book, sheet, rowOffset, c.flagSignature, h.flag);
    writeCell(book, sheet, rowOffset, c.crewPage2, h.crewName);
    writeCell(book, sheet, rowOffset, c.rankPage2, h.rank);
    WritePageNames(book, sheet, kind, rowOffset, h.ship, h.dept, h.monthYear);
}

void WriteMonthYear(sheet::Book& book, int sheet, RecordFormKind kind, int rowOffset,
                    const QString& text) {
    // Page 1's month and year, and page 2's where the kind has that cell; the ship form has none.
    writeCell(book, sheet, rowOffset, FormCells(kind).monthYear, text);
    writeCell(book, sheet, rowOffset, FormCells(kind).monthYearPage2, text);
}

void WritePageNames(sheet::Book& book, int sheet, RecordFormKind kind, int rowOffset,
                    const QString& ship, const QString& dept, const QString& monthYear) {
    const RecordFormCells& c = FormCells(kind);
    writeCell(book, sheet, rowOffset, c.dept, dept);
    writeCell(book, sheet, rowOffset, c.shipPage2, ship);
    writeCell(book, sheet, rowOffset, c.deptPage2, dept);
    writeCell(book, sheet, rowOffset, c.monthYearPage2, monthYear);
}

void ClearDayGrid(sheet::Book& book, int sheet, RecordFormKind kind, int rowOffset) {
    const int first = rowOffset + FormCells(kind).firstDayRow;
    SheetKeeper keep(book, sheet);
    // ClearRange works on the current sheet, which is why SheetKeeper switches to the target sheet
    // first.
    book.ClearRange(first, 1, first + kFormDays - 1, kDayGridColumns, 3);
}

void CopyMonthDays(const sheet::Book& source, int firstSourceRow, sheet::Book& form, int sheet,
                   RecordFormKind kind, int rowOffset,
                   const std::function<void(int day)>& dayDone) {
    // Grid column c reads workbook column c + 3. The date comes from column 4 into grid column 1,
    // and the half-hours from columns 5 to 52 into grid columns 2 to 49.
    constexpr int kDateCol = 4, kFirstHalf = 5, kLastHalf = 52;
    const bool ship = kind == RecordFormKind::Ship;
    const int firstRow = rowOffset + FormCells(kind).firstDayRow;
    for (int d = 1; d <= kFormDays; ++d) {
        // Called with each day number before that day's row is copied, so a caller can show
        // progress.
        if (dayDone)
            dayDone(d);
        const int from = firstSourceRow + d - 1;
        const int to = firstRow + d - 1;
        // A ship's form marks the rest of a recorded day: a day without records has none.
        const bool marksRest = ship && source.TypeSRC(1, from, kDateCol) != 0 &&
                               workhours::IsRecordedDay(source, from);
        for (int c = 1; c <= kDayGridColumns; ++c) {
            const int sc = c + 3;
            const bool invert = marksRest && sc >= kFirstHalf && sc <= kLastHalf;
            const int type = source.TypeSRC(1, from, sc);
            if (type == 0) {
                // On a recorded ship day an empty half-hour is rest and becomes "X", and an "X" of
                // work becomes empty. Any other text in those cells is dropped.
                if (invert)
                    form.SetTextSRC(sheet, to, c, QStringLiteral("X"));
            } else if (type == 1 || type == -1) {
                // Numbers pass through float and lose their sign, so -7.5 is written as 7.5.
                const float number = float(source.NumberSRC(1, from, sc));
                form.SetNumberSRC(sheet, to, c, std::fabs(number));
            } else {
                // The day's date in this computer's form, whatever computer wrote the book.
                const QString text = sc == kDateCol ? workhours::DayRowDateText(source, from)
                                                    : source.TextSRC(1, from, sc);
                if (!invert)
                    form.SetTextSRC(sheet, to, c, text);
                else if (text == u"X")
                    form.SetTextSRC(sheet, to, c, QString());
            }
        }
    }
}

void MarkSevenDaysNotVerified(sheet::Book& form, int sheet, RecordFormKind kind, int rowOffset,
                              const std::vector<DayRun>& gaps, int year, int month) {
    // No gaps means nothing to mark, and the form is left untouched.
    if (gaps.empty())
        return;
    // Grid column c holds workbook column c + 3.
    constexpr int kRest7Col = workhours::col::Rest7Days - 3;
    const int firstRow = rowOffset + FormCells(kind).firstDayRow;
    const int days = QDate(year, month, 1).daysInMonth();
    // Only the month's real days are checked, for example 28 rows in a 28-day month. Only a day
    // whose rest-in-7-days cell holds something and whose date lies in a gap is overwritten.
    for (int d = 1; d <= days; ++d) {
        const int row = firstRow + d - 1;
        if (form.TypeSRC(sheet, row, kRest7Col) != 0 &&
            SevenDaysHoldGap(gaps, QDate(year, month, d)))
            form.SetTextSRC(sheet, row, kRest7Col, kSevenDaysNotVerified);
    }
}

} // namespace reports
