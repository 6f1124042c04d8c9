#include "reports/nonconformance/error_templates.h"

#include "reports/cover/report_cover.h"
#include "reports/nonconformance/error_table_layout.h"
#include "sheet/book.h"
#include "sheet/cell_ref.h"

namespace reports {

namespace {

using namespace errtable;

constexpr sheet::Bgr kHeadingFill = sheet::bgr(220, 220, 240);
constexpr sheet::Bgr kTitleColor = sheet::bgr(0, 0, 128);

struct Heading {
    int col;
    const char* text;
};

// Headings of the day columns; those beyond column 20 stay in the window's table only.
constexpr Heading kHeadings[] = {
    {col::DayNo, "Day"},
    {col::Date, "Date"},
    {col::WorkHrs, "Hours of Work"},
    {col::RestHrs, "Hours of Rest"},
    {col::LeastRest24h, "Min. Rest any 24 Hrs"},
    {col::Rest7Days, "Rest in 7 Days"},
    {col::LongestMark, "Longest Rest Period"},
    {col::SecondMark, "2nd Rest Period"},
    {col::ThirdMark, "3rd Rest Period"},
    {col::Exc24Mark, "Exc. 24 Hrs"},
    {col::Exc7DMark, "Exc. 7 Days"},
    {col::Opa90Mark, "OPA 90 Rest 72 Hrs"},
    {22, "Period < 6"},
    {23, "Rest < 10"},
    {24, "Work > 14"},
    {25, "Any 24h < 10"},
    {26, "7 Days < 77"},
    {27, "No 6h in 24h"},
    {col::PeriodCount, "Periods"},
    {col::Longest, "Longest"},
    {col::Second, "2nd"},
    {col::Third, "3rd"},
    {col::PeriodFlag, "Period Error"},
    {col::Exc24Flag, "Exc. 24"},
    {col::Exc7DFlag, "Exc. 7D"},
    {col::Opa90Rest, "OPA 90 Rest"},
    {col::DayNc, "N/C Day"},
};

void SetWidths(sheet::Book& book, int lastCol) {
    // Columns 1-20 fit the window's width; 7-13 hold no day results, only the rank and
    // watchkeeper lines of the crew header reach into them.
    const int widths[] = {4, 10, 7, 7, 7, 7, 2, 2, 2, 2, 6, 7, 3, 8, 8, 8, 2, 6, 6, 9};
    for (int c = 1; c <= 20; ++c)
        book.SetColumnWidthOf(c, widths[c - 1] * 256);
    for (int c = 21; c <= lastCol; ++c)
        book.SetColumnWidthOf(c, 7 * 256);
}

void Text(sheet::Book& book, int sheet, int row, int col, const QString& text, bool bold) {
    book.SetTextSRC(sheet, row, col, text);
    book.SetSelection(row, col, row, col);
    book.SetFont(QStringLiteral("Arial"), 9, bold, false, false, false, kTitleColor);
}

// One crew block at row offset b: labels, headings, day numbers and frames; with formulas, the
// per-day N/C marks and the block's total.
void LayBlock(sheet::Book& book, int sheet, int b, int lastCol, bool withFormulas) {
    book.SetTextSRC(sheet, b + kTitleRow, 2,
                    QStringLiteral("HOURS OF REST  -  NON-CONFORMANCE TABLE"));
    book.SetSelection(b + kTitleRow, 2, b + kTitleRow, 2);
    book.SetFont(QStringLiteral("Arial"), 12, true, false, false, false, kTitleColor);
    Text(book, sheet, b + kLastNameRow, 2, QStringLiteral("Name :"), true);
    Text(book, sheet, b + kFirstNameRow, 2, QStringLiteral("First Name :"), true);
    Text(book, sheet, b + kRankRow, 11, QStringLiteral("Rank :"), true);
    Text(book, sheet, b + kWatchRow, 11, QStringLiteral("Watchkeeper :"), true);
    book.SetSelection(b + kLastNameRow, kLastNameCol, b + kFirstNameRow, kLastNameCol);
    book.SetFont(QStringLiteral("Arial"), 10, true, false, false, false, sheet::kBlack);
    book.SetSelection(b + kRankRow, kRankCol, b + kRankRow, kRankCol);
    book.SetFont(QStringLiteral("Arial"), 10, true, false, false, false, sheet::kBlack);
    book.SetSelection(b + kWatchRow, kWatchCol, b + kWatchRow, kWatchCol);
    book.SetFont(QStringLiteral("Arial"), 10, true, false, false, false, sheet::kBlack);

    const int hr = b + kHeadingRow;
    book.SetRowHeightOf(hr, 900);
    for (const Heading& h : kHeadings) {
        if (h.col > lastCol)
            continue;
        book.SetTextSRC(sheet, hr, h.col, QString::fromLatin1(h.text));
    }
    const int headLast = lastCol < col::DayNc ? lastCol : col::DayNc;
    book.SetSelection(hr, 1, hr, headLast);
    book.SetFont(QStringLiteral("Arial"), 7, true, false, false, false, kTitleColor);
    book.SetWordWrap(true);
    book.SetHAlign(int(sheet::HAlign::Center));
    book.SetVAlign(int(sheet::VAlign::Center));
    book.SetPattern(1, kHeadingFill, kHeadingFill);

    const int first = b + kFirstDayRow, last = b + kLastDayRow;
    for (int d = 1; d <= 31; ++d)
        book.SetNumberSRC(sheet, first + d - 1, col::DayNo, d);
    const int gridLast = lastCol < col::Opa90Mark ? lastCol : col::Opa90Mark;
    book.SetSelection(hr, 1, last, gridLast);
    book.SetBorder(2, 1, 1, 1, 1, sheet::kBlack);
    book.SetSelection(first, 1, last, gridLast);
    book.SetHAlign(int(sheet::HAlign::Center));
    book.SetFontSize(8);
    book.SetSelection(first, col::WorkHrs, last, col::Rest7Days);
    book.SetNumberFormat(QStringLiteral("0.0"));

    Text(book, sheet, b + kLegendRow, 2,
         QStringLiteral("N/C = Non-Conformance      X = Exception applied"), false);
    Text(book, sheet, b + kNcTotalRow, 14, QStringLiteral("Days with Non-Conformance :"), true);

    if (!withFormulas)
        return;
    const QString f = sheet::columnLetters(col::FirstFlag), t = sheet::columnLetters(col::LastFlag);
    const QString m1 = sheet::columnLetters(col::LongestMark);
    const QString m2 = sheet::columnLetters(col::SecondMark);
    const QString m3 = sheet::columnLetters(col::ThirdMark);
    const QString m4 = sheet::columnLetters(col::Opa90Mark);
    for (int r = first; r <= last; ++r) {
        const QString n = QString::number(r);
        // A marked text is the hours and " N/C": longer than any plain mark or "OK".
        book.SetFormulaSRC(sheet, r, col::DayNc,
                           QStringLiteral("=IF(OR(SUM(%1%5:%2%5)>0,LEN(%3%5)>5,LEN(%4%5)>5,"
                                          "LEN(%6%5)>5,LEN(%7%5)>5),1,0)")
                               .arg(f, t, m1, m2, n, m3, m4));
    }
    const QString nc = sheet::columnLetters(col::DayNc);
    book.SetFormulaSRC(sheet, b + kNcTotalRow, col::NcTotal,
                       QStringLiteral("=SUM(%1%2:%1%3)").arg(nc).arg(first).arg(last));
    book.SetFormulaSRC(
        sheet, b + kNcTotalRow, col::Opa90Mark,
        QStringLiteral("=%1%2").arg(sheet::columnLetters(col::NcTotal)).arg(b + kNcTotalRow));
    book.SetSelection(b + kNcTotalRow, col::Opa90Mark, b + kNcTotalRow, col::Opa90Mark);
    book.SetFont(QStringLiteral("Arial"), 10, true, false, false, false, sheet::bgr(255, 0, 0));
    book.SetHAlign(int(sheet::HAlign::Center));
}

void LayBlocks(sheet::Book& book, int sheet, int lastCol, bool withFormulas) {
    book.SetSheet(sheet);
    SetWidths(book, lastCol);
    for (int k = 1; k <= kBlocks; ++k)
        LayBlock(book, sheet, BlockBase(k), lastCol, withFormulas);
    book.SetSelection(1, 1, 1, 1);
    book.SetActiveCell(1, 1);
}

} // namespace

void BuildWrkErrorsXlTemplate(sheet::Book& book) {
    book.clearAll();
    book.SetSheetName(kTableSheet, QStringLiteral("Table"));
    LayBlocks(book, kTableSheet, col::DayNc, true);
}

void BuildCrewErrXlTemplate(sheet::Book& book) {
    book.clearAll();
    book.SetNumSheets(2);
    book.SetSheetName(1, QStringLiteral("Cover"));
    book.SetSheetName(kReportSheet, QStringLiteral("Non-Conformance"));
    cover::LayCoverSheet(book, cover::kSheet);
    // The copy of the table writes the block totals as numbers into column 20.
    LayBlocks(book, kReportSheet, kReportLastCol, false);
    book.SetSheet(1);
}

} // namespace reports
