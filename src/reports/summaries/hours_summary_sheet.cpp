#include "reports/summaries/hours_summary_sheet.h"

#include "reports/whole_line.h"
#include "sheet/book.h"
#include "sheet/style.h"
#include "sheet/view/cell_painter.h"
#include "sheet/view/sheet_geometry.h"
#include "workhours/book_layout.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace reports::hrsum {

namespace {

constexpr int kChar = 256;
constexpr int kHeaderRowHeight = 269;

void text(sheet::Book& b, int row, int col, const char* value, const char* font, double size,
          bool bold, bool italic = false) {
    b.SetTextSRC(1, row, col, QString::fromUtf8(value));
    b.SetSelection(row, col, row, col);
    b.SetFont(QString::fromLatin1(font), size, bold, italic, false, false, sheet::kBlack);
}

void centreAcross(sheet::Book& b, int row, int c1, int c2) {
    b.SetSelection(row, c1, row, c2);
    b.SetHAlign(int(sheet::HAlign::CenterAcross));
}

// Crew rows first..last as the design lays them: names in small type, the totals centred,
// every cell ruled.
void LayCrewRows(sheet::Book& b, int first, int last) {
    b.SetSelection(first, 1, last, 4);
    b.SetFont(QStringLiteral("Arial"), 7, false, false, false, false, sheet::kBlack);
    b.SetSelection(first, 1, last, 1);
    b.SetHAlign(int(sheet::HAlign::Center));
    b.SetSelection(first, 5, last, 6);
    b.SetFont(QStringLiteral("Arial Narrow"), 9, false, false, false, false, sheet::kBlack);
    b.SetHAlign(int(sheet::HAlign::Center));
    b.SetSelection(first, 6, last, 6);
    b.SetNumberFormat(QStringLiteral("0"));
    const int thin = int(sheet::BorderStyle::Thin);
    b.SetSelection(first, 1, last, 6);
    b.SetBorder(thin, thin, thin, thin, thin, sheet::kBlack);
}

int LaidRows(int crewRows) {
    return std::clamp(crewRows, kDesignRows, kRoom);
}

} // namespace

void LaySummaryDesign(sheet::Book& b) {
    b.clearAll();
    b.SetSheet(1);
    text(b, 1, 2, "Hours of Work of Seafarers", "Arial", 14, true, true);
    centreAcross(b, 1, 2, 6);
    b.SetSelection(2, 2, 2, 2);
    b.SetFont(QStringLiteral("Arial"), 14, true, true, false, false, sheet::kBlack);
    centreAcross(b, 2, 2, 6);
    // The ship, over the names' headings beside the hours' one (WriteShip).
    b.SetSelection(kShipRow, kShipCol, kShipRow, kShipCol);
    b.SetFont(QStringLiteral("Arial"), 8, true, false, false, false, sheet::kBlack);
    b.SetHAlign(int(sheet::HAlign::Left));
    text(b, 3, 5, "M  O  N  T  H  L  Y    H  O  U  R  S", "Arial", 8, true);
    centreAcross(b, 3, 5, 6);
    const char* times = "Times New Roman";
    text(b, 4, 5, "WORK IN", times, 8, true);
    text(b, 4, 6, "REST IN", times, 8, true);
    text(b, 5, 5, "24 HOURS", times, 8, true);
    text(b, 5, 6, "24 HOURS", times, 8, true);
    text(b, 6, 1, "REF", "Arial", 8, true);
    text(b, 6, 5, "TOTAL", times, 8, true);
    text(b, 6, 6, "TOTAL", times, 8, true);
    text(b, 7, 1, "NO.", "Arial", 8, true);
    text(b, 7, 2, "LAST NAME", "Arial", 8, true);
    text(b, 7, 3, "FIRST NAME", "Arial", 8, true);
    text(b, 7, 4, "RANK", "Arial", 8, true);
    text(b, 7, 5, "HOURS", times, 8, true);
    text(b, 7, 6, "HOURS", times, 8, true);
    b.SetSelection(4, 5, 7, 6);
    b.SetHAlign(int(sheet::HAlign::Center));
    b.SetSelection(6, 1, 7, 1);
    b.SetHAlign(int(sheet::HAlign::Center));

    b.SetSelection(3, 1, kFirstCrewRow - 1, 6);
    const int thin = int(sheet::BorderStyle::Thin);
    b.SetBorder(thin, thin, thin, thin, thin, sheet::kBlack);
    LayCrewRows(b, kFirstCrewRow, kFirstCrewRow + kDesignRows - 1);
    // No line through the heading centred across the two hours columns.
    const int none = int(sheet::BorderStyle::None);
    b.SetSelection(3, 5, 3, 5);
    b.SetBorder(-1, -1, none, -1, -1, sheet::kBlack);
    b.SetSelection(3, 6, 3, 6);
    b.SetBorder(-1, none, -1, -1, -1, sheet::kBlack);

    // Widths in the grid's characters (the "0" of Arial 10): the longest names the register
    // keeps and the longest rank in full in their small type, the hours columns as wide as the
    // heading centred across them, inside their borders; A-G fit the window and one A4 page.
    const double widths[] = {4, 22, 18, 16.5, 12, 12, 1.6, 5.3, 5.3, 7, 7};
    for (int c = 1; c <= 11; ++c)
        b.SetColumnWidthOf(c, int(widths[c - 1] * kChar));
    b.SetRowHeightOf(1, 390);
    b.SetRowHeightOf(2, 495);
    for (int r = 3; r <= 7; ++r)
        b.SetRowHeightOf(r, kHeaderRowHeight);

    b.SetFormulaSRC(1, 1, 16, QStringLiteral("=IF(COUNTA(B8:B38)>0,COUNTA(B8:B38),\"\")"));

    sheet::PageSetup& page = b.PageSetupOf(1);
    page.paper = 9;
    page.landscape = false;
    page.blackAndWhite = true;
    page.scale = 100;
    page.centerH = true;
    page.gridlines = false;
    page.headings = false;
    page.header.clear();
    page.footer.clear();
    page.leftMargin = page.rightMargin = 0.5;
    page.topMargin = page.bottomMargin = 0.59;
    page.headerMargin = page.footerMargin = 0.5;
    b.SetPrintArea(kPrintArea);
    // The titles, the period with the department and the column headings head every page.
    b.SetPrintTitleRows(1, kFirstCrewRow - 1);
    b.SetSelection(1, 1, 1, 1);
}

QString PrintArea(int crewRows, int lastNoteRow) {
    const int designLast = 42;
    const int last =
        std::max(crewRows <= kDesignRows ? designLast : kFirstCrewRow + LaidRows(crewRows) - 1,
                 std::min(lastNoteRow, kLastNoteRow));
    if (last == designLast)
        return kPrintArea;
    return QStringLiteral("Sheet1!$A$1:$G$%1").arg(last);
}

int ShownRows(int crewRows, int lastNoteRow) {
    return std::max(
        {kShownRows, kFirstCrewRow + LaidRows(crewRows), std::min(lastNoteRow, kLastNoteRow)});
}

void FinishCrewRows(sheet::Book& b, const QString& listSep, int crewRows) {
    const int rows = LaidRows(crewRows);
    const sheet::Range keep = b.Selection();
    if (rows > kDesignRows)
        LayCrewRows(b, kFirstCrewRow + kDesignRows, kFirstCrewRow + rows - 1);
    b.SetSelection(keep.row1, keep.col1, keep.row2, keep.col2);
    for (int i = 1; i <= rows; ++i)
        b.SetNumberSRC(1, kFirstCrewRow + i - 1, 1, i);
    // The numbers of a longer list shown before go with it.
    if (rows < kRoom) {
        const int keepSheet = b.Sheet();
        b.SetSheet(1);
        b.ClearRange(kFirstCrewRow + rows, 1, kLastCrewRow, 1, 3);
        b.SetSheet(keepSheet);
    }
    const QString q = QStringLiteral("Q8:Q%1").arg(kLastCrewRow);
    b.SetFormulaLocalSRC(1, 1, 16,
                         QStringLiteral("IF(COUNTA(") + q + QStringLiteral(")>0") + listSep +
                             QStringLiteral("COUNTA(") + q + QStringLiteral(")") + listSep +
                             QStringLiteral("\"\")"));
}

void WriteSubtitle(sheet::Book& b, const QString& periodText) {
    b.SetTextSRC(1, 2, 2, periodText);
}

void WriteShip(sheet::Book& b, const QString& ship) {
    WriteWholeLine(b, 1, kShipRow, kShipCol, kShipLastCol, ship, kHeaderRowHeight);
}

std::vector<TotalColumn> TotalColumns() {
    return {{workhours::col::MonthWorkTotal, 5}, {workhours::col::MonthRestTotal, 6}};
}

namespace {

// Every crew row and line under them back to one line: no text over several columns, nothing
// wrapped.
void UnfitResults(sheet::Book& b) {
    const sheet::Range selection = b.Selection();
    b.SetSelection(kFirstCrewRow, 2, kLastNoteRow, kResultCol + 1);
    b.SetMergeCells(false);
    b.SetSelection(kFirstCrewRow, kResultCol, kLastCrewRow, kResultCol + 1);
    b.SetWordWrap(false);
    b.SetSelection(kFirstCrewRow, 2, kLastNoteRow, 2);
    b.SetWordWrap(false);
    b.SetSelection(selection.row1, selection.col1, selection.row2, selection.col2);
    for (int r = kFirstCrewRow; r <= kLastNoteRow; ++r)
        if (b.RowHeightOf(r) != sheet::kDefaultRowHeight)
            b.SetRowHeightOf(r, sheet::kDefaultRowHeight);
}

// The room inside cells c1..c2 as the grid and the printout draw it (2 pixels each side).
double innerWidth(const sheet::Book& b, int c1, int c2) {
    double width = 0;
    for (int c = c1; c <= c2; ++c)
        width += sheet::SheetGeometry::columnPixels(b.ColumnWidthOf(c));
    return width - 4;
}

// Wraps the text of (r, c1) within c1..c2 and makes the row as tall as the lines need.
void wrapInRow(sheet::Book& b, int r, int c1, int c2) {
    FitWholeLine(b, 1, r, c1, c2);
}

} // namespace

void ClearResults(sheet::Book& b) {
    const int keep = b.Sheet();
    b.SetSheet(1);
    b.ClearRange(kFirstCrewRow, 5, kLastCrewRow, 14, 3);
    UnfitResults(b);
    b.SetSheet(keep);
}

void FitReasons(sheet::Book& b, int crewRows, int reasonCol) {
    const int keep = b.Sheet();
    b.SetSheet(1);
    const sheet::Range selection = b.Selection();
    UnfitResults(b);
    const double resultRoom = innerWidth(b, kResultCol, kResultCol);
    for (int r = kFirstCrewRow; r < kFirstCrewRow + std::min(crewRows, kRoom); ++r) {
        const QString result = b.TextSRC(1, r, kResultCol);
        const QString reason = b.TextSRC(1, r, reasonCol);
        if (!reason.isEmpty()) {
            wrapInRow(b, r, reasonCol, reasonCol);
            continue;
        }
        // A text over the empty counts (one taken to have left, with his last recorded day)
        // would run past the table's edge, where the page ends: it wraps within both columns.
        if (result.isEmpty() || b.TypeSRC(1, r, kResultCol + 1) != 0)
            continue;
        const QFontMetricsF metrics(
            sheet::cellFont(b.CellStyle(1, r, kResultCol).font, 1.0, nullptr));
        if (metrics.horizontalAdvance(result) > resultRoom)
            wrapInRow(b, r, kResultCol, kResultCol + 1);
    }
    b.SetSelection(selection.row1, selection.col1, selection.row2, selection.col2);
    b.SetSheet(keep);
}

void FitNotes(sheet::Book& b, int first, int last) {
    const int keep = b.Sheet();
    b.SetSheet(1);
    const sheet::Range selection = b.Selection();
    // One cell over B:F: no column line runs through the line.
    for (int r = std::max(first, kFirstCrewRow); r <= std::min(last, kLastNoteRow); ++r)
        if (const QString line = b.TextSRC(1, r, 2); !line.isEmpty())
            wrapInRow(b, r, 2, kResultCol + 1);
    b.SetSelection(selection.row1, selection.col1, selection.row2, selection.col2);
    b.SetSheet(keep);
}

void BorderHeaderRow(sheet::Book& b) {
    b.SetSelection(kFirstCrewRow, 1, kFirstCrewRow, kShownCols);
    b.SetBorder(-1, -1, -1, int(sheet::BorderStyle::Thin), int(sheet::BorderStyle::Thin),
                sheet::kBlack);
    b.SetTopRow(1);
    b.SetActiveCell(kFirstCrewRow, 2);
}

} // namespace reports::hrsum
