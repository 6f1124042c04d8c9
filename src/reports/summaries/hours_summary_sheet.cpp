#include "reports/summaries/hours_summary_sheet.h"

#include "sheet/book.h"
#include "sheet/style.h"
#include "workhours/book_layout.h"

namespace reports::hrsum {

namespace {

constexpr int kChar = 256;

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

} // namespace

void LaySummaryDesign(sheet::Book& b) {
    b.clearAll();
    b.SetSheet(1);
    text(b, 1, 2, "Hours of Work of Seafarers", "Arial", 14, true, true);
    centreAcross(b, 1, 2, 6);
    b.SetSelection(2, 2, 2, 2);
    b.SetFont(QStringLiteral("Arial"), 14, true, true, false, false, sheet::kBlack);
    centreAcross(b, 2, 2, 6);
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

    b.SetSelection(kFirstCrewRow, 1, kLastCrewRow, 4);
    b.SetFont(QStringLiteral("Arial"), 7, false, false, false, false, sheet::kBlack);
    b.SetSelection(kFirstCrewRow, 1, kLastCrewRow, 1);
    b.SetHAlign(int(sheet::HAlign::Center));
    b.SetSelection(kFirstCrewRow, 5, kLastCrewRow, 6);
    b.SetFont(QStringLiteral("Arial Narrow"), 9, false, false, false, false, sheet::kBlack);
    b.SetHAlign(int(sheet::HAlign::Center));
    b.SetSelection(kFirstCrewRow, 6, kLastCrewRow, 6);
    b.SetNumberFormat(QStringLiteral("0"));
    const int thin = int(sheet::BorderStyle::Thin);
    b.SetSelection(3, 1, kLastCrewRow, 6);
    b.SetBorder(thin, thin, thin, thin, thin, sheet::kBlack);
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
        b.SetRowHeightOf(r, 269);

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
    b.SetSelection(1, 1, 1, 1);
}

void FinishCrewRows(sheet::Book& b, const QString& listSep) {
    for (int i = 1; i <= kRoom; ++i)
        b.SetNumberSRC(1, kFirstCrewRow + i - 1, 1, i);
    b.SetFormulaLocalSRC(1, 1, 16,
                         QStringLiteral("IF(COUNTA(Q8:Q38)>0") + listSep +
                             QStringLiteral("COUNTA(Q8:Q38)") + listSep + QStringLiteral("\"\")"));
}

void WriteSubtitle(sheet::Book& b, const QString& periodText) {
    b.SetTextSRC(1, 2, 2, periodText);
}

std::vector<TotalColumn> TotalColumns() {
    return {{workhours::col::MonthWorkTotal, 5}, {workhours::col::MonthRestTotal, 6}};
}

void ClearResults(sheet::Book& b) {
    const int keep = b.Sheet();
    b.SetSheet(1);
    b.ClearRange(kFirstCrewRow, 5, kLastCrewRow, 14, 3);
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
