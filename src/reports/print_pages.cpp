/*
 * Writes print settings into a sheet's page set-up: paper, orientation, fit, centring, margins,
 * print area and repeated heading rows. SetSheetPages builds the print area from row ranges, and
 * SetCoverPages applies it to a cover sheet.
 */
#include "reports/print_pages.h"

#include "reports/cover/report_cover.h"
#include "sheet/book.h"
#include "sheet/cell_ref.h"

namespace reports {

namespace {
constexpr int kA4 = 9;
constexpr double kMargin = 0.4;  // inches
constexpr int kCoverLastCol = 6; // F
} // namespace

void SetSheetPages(sheet::Book& book, int sheet, Orientation orientation, int lastCol,
                   const std::vector<PrintRows>& pages, bool onePageTall) {
    sheet::PageSetup& page = book.PageSetupOf(sheet);
    page.paper = kA4;
    page.landscape = orientation == Orientation::Landscape;
    page.fitWidth = 1;
    // A fitHeight of 0 leaves the page count to the rows, so only the width is forced onto one
    // page.
    page.fitHeight = onePageTall ? 1 : 0;
    page.centerH = true;
    page.leftMargin = page.rightMargin = kMargin;
    page.topMargin = page.bottomMargin = kMargin;
    QStringList ranges;
    const QString last = sheet::columnLetters(lastCol);
    // For example, pages {1,40} and {41,80} with lastCol 6 give "$A$1:$F$40,$A$41:$F$80".
    for (const PrintRows& rows : pages)
        ranges << QStringLiteral("$A$%1:$%2$%3").arg(rows.first).arg(last).arg(rows.last);
    // An empty list clears any print area the sheet already had.
    if (ranges.isEmpty()) {
        page.printArea.clear();
        return;
    }
    // The sheet name is quoted, so names with spaces still form a valid reference, as in
    // 'Name'!$A$1:$F$40.
    page.printArea = QLatin1Char('\'') + book.SheetName(sheet) + QStringLiteral("'!") +
                     ranges.join(QLatin1Char(','));
}

void RepeatHeadingRows(sheet::Book& book, int sheet, int lastRow) {
    sheet::PageSetup& page = book.PageSetupOf(sheet);
    page.titleFirstRow = 1;
    page.titleLastRow = lastRow;
}

void SetCoverPages(sheet::Book& book, int sheet) {
    // The cover is columns A to F, rows 1 to two past the master row, printed portrait on a single
    // page.
    SetSheetPages(book, sheet, Orientation::Portrait, kCoverLastCol, {{1, cover::kMasterRow + 2}},
                  true);
}

} // namespace reports
