/*
 * Lays out the department month workbook and, at each Start, fits its sheet names, summary rows
 * and print pages to the listed crew. BuildCrewWorkXlTemplate clears the book and makes the four
 * sheets. It lays the cover, 16 and 15 copies of the standard record form at 110-row steps, and
 * the summary with its headings and 40 ruled rows. NameRecordSheets, LaySummaryRows and
 * SetMonthWorkbookPages are called with the crew count n. All of them go through
 * BlocksOnFirstSheet, so the sheet names, the laid blocks and the print areas split the crew the
 * same way.
 */
#include "reports/month_workbook/month_workbook_template.h"

#include "reports/cover/report_cover.h"
#include "reports/month_workbook/month_workbook_layout.h"
#include "reports/print_pages.h"
#include "reports/record_form/record_form.h"
#include "sheet/book.h"

#include <algorithm>
#include <vector>

namespace reports {

namespace {

using namespace monthbook;

constexpr sheet::Bgr kHeadingFill = sheet::bgr(220, 220, 240);
constexpr sheet::Bgr kTitleColor = sheet::bgr(0, 0, 128);

} // namespace

void LaySummaryRows(sheet::Book& book, int first, int last) {
    // The caller's current sheet is kept and set back at the end, so calls that follow without a
    // sheet argument still act where the caller left them.
    const int keep = book.Sheet();
    book.SetSheet(kSummarySheet);
    book.SetSelection(first, 1, last, summary::LastCol);
    book.SetBorder(2, 1, 1, 1, 1, sheet::kBlack);
    // The count columns, from the rest total to the OPA 90 errors (5 to 14), are centred; the last
    // column holds the not-verified text, left, wrapped and red.
    book.SetSelection(first, summary::RestTotal, last, summary::Opa90);
    book.SetHAlign(int(sheet::HAlign::Center));
    book.SetSelection(first, summary::NotVerified, last, summary::NotVerified);
    book.SetHAlign(int(sheet::HAlign::Left));
    book.SetWordWrap(true);
    book.SetFontColor(sheet::bgr(255, 0, 0));
    book.SetSelection(first, 1, last, summary::LastCol);
    book.SetVAlign(int(sheet::VAlign::Center));
    book.SetSheet(keep);
}

void NameRecordSheets(sheet::Book& book, int crewCount) {
    const int onFirst = BlocksOnFirstSheet(crewCount);
    const auto name = [](int first, int last) {
        return QStringLiteral("Records %1-%2").arg(first).arg(last);
    };
    // Up to 31 crew the sheets keep the template's names, even when fewer blocks are used; beyond
    // that the first sheet holds (n + 1) / 2. Example: 45 crew give 23, so the sheets are named
    // Records 1-23 and Records 24-45.
    if (crewCount <= kBlocks) {
        book.SetSheetName(kFirstBlockSheet, name(1, kBlocksOnFirstSheet));
        book.SetSheetName(kSecondBlockSheet, name(kBlocksOnFirstSheet + 1, kBlocks));
    } else {
        book.SetSheetName(kFirstBlockSheet, name(1, onFirst));
        book.SetSheetName(kSecondBlockSheet, name(onFirst + 1, crewCount));
    }
}

namespace {

void LaySummarySheet(sheet::Book& book) {
    const int sh = kSummarySheet;
    book.SetSheet(sh);
    book.SetTextSRC(sh, 2, 2, QStringLiteral("MONTHLY SUMMARY OF HOURS OF WORK AND REST"));
    book.SetSelection(2, 2, 2, 2);
    book.SetFont(QStringLiteral("Arial"), 12, true, false, false, false, kTitleColor);
    // The ship, the month and the department: repeated on every page of a long summary with
    // the headings.
    book.SetFormulaSRC(
        sh, 3, 2,
        QStringLiteral("=Cover!D10&\"      \"&Cover!E31&\"  /  \"&Cover!E35&\"      \"&Cover!B21"));
    book.SetSelection(3, 2, 3, 2);
    book.SetFont(QStringLiteral("Arial"), 10, true, false, false, false, sheet::kBlack);

    static const char* const kHeadings[summary::LastCol] = {"No.",
                                                            "Last Name",
                                                            "First Name",
                                                            "Rank",
                                                            "Total Rest Hrs",
                                                            "Rest Period < 6 Hrs",
                                                            "Rest < 10 Hrs",
                                                            "Total Work Hrs",
                                                            "Work > 14 Hrs",
                                                            "Rest any 24 Hrs < 10",
                                                            "Rest 7 Days < 77",
                                                            "No 6 Hrs Rest 24 Hrs Back",
                                                            "Rest Period Errors",
                                                            "OPA 90 Errors",
                                                            "Not Verified"};
    // The longest names the register keeps and the longest rank in full: the landscape page
    // has the room.
    // "NO RECORDS" and "UNREAD" stand whole in the first total's column, beside the reason.
    // A crew member's days aboard without records wrap within the last column.
    const int widths[summary::LastCol] = {5, 32, 28, 24, 14, 9, 9, 9, 9, 9, 9, 10, 9, 9, 30};
    const int hr = summary::FirstRow - 1;
    for (int c = 1; c <= summary::LastCol; ++c) {
        book.SetTextSRC(sh, hr, c, QString::fromLatin1(kHeadings[c - 1]));
        book.SetColumnWidthOf(c, widths[c - 1] * 256);
    }
    book.SetRowHeightOf(hr, 720);
    book.SetSelection(hr, 1, hr, summary::LastCol);
    book.SetFont(QStringLiteral("Arial"), 8, true, false, false, false, kTitleColor);
    book.SetWordWrap(true);
    book.SetHAlign(int(sheet::HAlign::Center));
    book.SetVAlign(int(sheet::VAlign::Center));
    book.SetPattern(1, kHeadingFill, kHeadingFill);
    // Rules the heading row and the template's 40 crew rows, 5 to 45, before LaySummaryRows aligns
    // them; a longer list gets rows 46 onward ruled by StartCrewRecords.
    book.SetSelection(hr, 1, summary::LastClearedRow, summary::LastCol);
    book.SetBorder(2, 1, 1, 1, 1, sheet::kBlack);
    LaySummaryRows(book, summary::FirstRow, summary::LastClearedRow);
    book.SetSelection(1, 1, 1, 1);
    book.SetActiveCell(1, 1);
}

// The two pages of the standard form, as the monthly record prints them, for each block.
std::vector<PrintRows> RecordPages(int blocks) {
    // Rows within a block: page one is rows 1 to 45, page two rows 51 to 106. Example: block 2
    // (base 110) prints rows 111 to 155 and 161 to 216; the rows between and after stay off the
    // pages.
    constexpr int kPageOneLast = 45, kPageTwoFirst = 51, kPageTwoLast = 106;
    std::vector<PrintRows> pages;
    for (int k = 1; k <= blocks; ++k) {
        const int b = BlockBase(k);
        pages.push_back({b + 1, b + kPageOneLast});
        pages.push_back({b + kPageTwoFirst, b + kPageTwoLast});
    }
    return pages;
}

} // namespace

void SetMonthWorkbookPages(sheet::Book& book, int crewCount) {
    // Counts above 100 are cut to 100 and negatives to 0. The first sheet takes min(n, its share):
    // 10 crew put all 10 there and none on the second sheet, 20 give 16 and 4, 45 give 23 and 22.
    // Record pages are 55 columns wide.
    const int n = std::clamp(crewCount, 0, kRoom);
    SetCoverPages(book, kCoverSheet);
    const int onFirst = std::min(n, BlocksOnFirstSheet(n));
    SetSheetPages(book, kFirstBlockSheet, Orientation::Portrait, form::GridCols + 1,
                  RecordPages(onFirst));
    if (n > onFirst) {
        SetSheetPages(book, kSecondBlockSheet, Orientation::Portrait, form::GridCols + 1,
                      RecordPages(n - onFirst));
    } else {
        // The second record sheet keeps one form that no crew member uses: its print area is
        // the empty row after it, so that it prints no page of a record without a name.
        const int empty = BlockBase(2);
        SetSheetPages(book, kSecondBlockSheet, Orientation::Portrait, 1, {{empty, empty}});
    }
    // The last summary row is 5 + n, but at least row 6: with no crew, one empty crew row still
    // prints under the headings.
    const int lastRow = summary::FirstRow - 1 + std::max(n, 1);
    RepeatHeadingRows(book, kSummarySheet, summary::FirstRow - 1);
    if (n <= summary::RowsAPage) {
        SetSheetPages(book, kSummarySheet, Orientation::Landscape, summary::LastCol, {{1, lastRow}},
                      true);
        return;
    }
    // The template's page with its headings and 40 crew, then 40 more a page.
    std::vector<PrintRows> pages;
    // The first page ends on row 45, each later one 40 rows on, and the last is cut at lastRow.
    // Example: 95 crew give lastRow 100 and pages 1-45, 46-85 and 86-100.
    for (int first = 1; first <= lastRow;) {
        const int last = first == 1 ? summary::LastClearedRow : first + summary::RowsAPage - 1;
        pages.push_back({first, std::min(last, lastRow)});
        first = last + 1;
    }
    SetSheetPages(book, kSummarySheet, Orientation::Landscape, summary::LastCol, pages);
}

void BuildCrewWorkXlTemplate(sheet::Book& book) {
    // The book is emptied first, so building twice keeps nothing of the earlier build; the sheets
    // take the template's names, which NameRecordSheets renames for longer lists.
    book.clearAll();
    book.SetNumSheets(kSummarySheet);
    book.SetSheetName(kCoverSheet, QStringLiteral("Cover"));
    book.SetSheetName(kFirstBlockSheet, QStringLiteral("Records 1-16"));
    book.SetSheetName(kSecondBlockSheet, QStringLiteral("Records 17-31"));
    book.SetSheetName(kSummarySheet, QStringLiteral("Summary"));
    cover::LayCoverSheet(book, kCoverSheet);
    // Bases 0 to 1650 on the first record sheet, 0 to 1540 on the second.
    for (int k = 1; k <= kBlocksOnFirstSheet; ++k)
        LayStandardRecordForm(book, kFirstBlockSheet, BlockBase(k));
    for (int k = 1; k <= kBlocksOnSecondSheet; ++k)
        LayStandardRecordForm(book, kSecondBlockSheet, BlockBase(k));
    LaySummarySheet(book);
    book.SetSheet(kCoverSheet);
}

} // namespace reports
