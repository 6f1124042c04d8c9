#include "reports/nonconformance/error_templates.h"

#include "lib/dates.h"
#include "reports/cover/report_cover.h"
#include "reports/nonconformance/error_table_layout.h"
#include "reports/print_pages.h"
#include "sheet/book.h"
#include "sheet/cell_ref.h"

#include <algorithm>
#include <optional>
#include <vector>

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
    {col::RuleRest10, "Rest < 10 Hrs in the Day"},
    {col::RuleWork14, "Work > 14 Hrs"},
    {col::RuleAny24h, "Rest < 10 Hrs in any 24 Hrs"},
    {col::RuleRest77, "Rest < 77 Hrs in 7 Days (70 Exc.)"},
    {col::RuleRest6, "No Rest Period of 6 Hrs"},
    {col::RulePeriods, "Rest Periods not as Rule"},
    {col::RuleBack24h, "No 6 Hrs Rest 24 Hrs Back"},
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
    // Columns 1-20 fit the window's width and one printed page; 7-13 carry the rule marks.
    const int widths[] = {4, 9, 6, 6, 6, 6, 5, 5, 5, 6, 6, 6, 5, 7, 7, 7, 1, 5, 5, 8};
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
// per-day N/C marks and the block's total. laidBefore: the row offset of a block this code laid
// with formulas before, whose first day's formulas are copied rather than parsed again.
void LayBlock(sheet::Book& book, int sheet, int b, int lastCol, bool withFormulas,
              std::optional<int> laidBefore = std::nullopt) {
    book.SetTextSRC(sheet, b + kTitleRow, 2,
                    QStringLiteral("HOURS OF REST  -  NON-CONFORMANCE TABLE"));
    book.SetSelection(b + kTitleRow, 2, b + kTitleRow, 2);
    book.SetFont(QStringLiteral("Arial"), 12, true, false, false, false, kTitleColor);
    // The labels start a column before their values' neighbours, so that they read whole.
    Text(book, sheet, b + kLastNameRow, 1, QStringLiteral("Name :"), true);
    Text(book, sheet, b + kFirstNameRow, 1, QStringLiteral("First Name :"), true);
    // The rank's label stands next to its value, to leave a last name of 25 wide letters the
    // columns up to it.
    Text(book, sheet, b + kRankRow, kRankCol - 1, QStringLiteral("Rank :"), true);
    Text(book, sheet, b + kWatchRow, 10, QStringLiteral("Watchkeeper :"), true);
    Text(book, sheet, b + kShipRow, 1, QStringLiteral("Ship :"), true);
    Text(book, sheet, b + kDeptRow, 1, QStringLiteral("Department :"), true);
    Text(book, sheet, b + kMonthRow, 10, QStringLiteral("Month :"), true);
    book.SetSelection(b + kLastNameRow, kLastNameCol, b + kDeptRow, kLastNameCol);
    book.SetFont(QStringLiteral("Arial"), 10, true, false, false, false, sheet::kBlack);
    book.SetSelection(b + kMonthRow, kMonthCol, b + kMonthRow, kMonthCol);
    book.SetFont(QStringLiteral("Arial"), 10, true, false, false, false, sheet::kBlack);
    book.SetSelection(b + kRankRow, kRankCol, b + kRankRow, kRankCol);
    book.SetFont(QStringLiteral("Arial"), 10, true, false, false, false, sheet::kBlack);
    book.SetSelection(b + kWatchRow, kWatchCol, b + kWatchRow, kWatchCol);
    book.SetFont(QStringLiteral("Arial"), 10, true, false, false, false, sheet::kBlack);
    book.SetSelection(b + kUnreadRow, kUnreadCol, b + kUnreadRow, kUnreadCol);
    book.SetFont(QStringLiteral("Arial"), 10, true, false, false, false, sheet::bgr(255, 0, 0));

    const int hr = b + kHeadingRow;
    // Tall enough for the longest rule heading, wrapped in its narrow column.
    book.SetRowHeightOf(hr, 1050);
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
    book.SetSelection(first, col::RuleRest10, last, col::RuleBack24h);
    book.SetFont(QStringLiteral("Arial"), 8, true, false, false, false, sheet::bgr(255, 0, 0));

    Text(book, sheet, b + kLegendRow, 2,
         QStringLiteral("N/C = Non-Conformance      X = Exception applied"), false);
    Text(book, sheet, b + kNcTotalRow, 14, QStringLiteral("Days with Non-Conformance :"), true);

    if (!withFormulas)
        return;
    // Each rule column marks the days whose stored flag is set; a flag kept as text is no
    // number and marks nothing. The rest periods also count a marked period.
    const QString periods =
        QStringLiteral("OR(SUM(%1%5)>0,LEN(%2%5)>5,LEN(%3%5)>5,LEN(%4%5)>5)")
            .arg(sheet::columnLetters(col::PeriodFlag), sheet::columnLetters(col::LongestMark),
                 sheet::columnLetters(col::SecondMark), sheet::columnLetters(col::ThirdMark));
    const std::pair<int, int> flags[] = {
        {col::RuleRest10, col::FlagRest10}, {col::RuleWork14, col::FlagWork14},
        {col::RuleAny24h, col::FlagAny24h}, {col::RuleRest77, col::FlagRest77},
        {col::RuleRest6, col::FlagRest6},   {col::RuleBack24h, col::FlagBack24h},
    };
    const QString mark = QString::fromLatin1(kRuleMark);
    const QString opa = sheet::columnLetters(col::Opa90Mark);
    // The first day's formulas are parsed, or copied from the block laid before, and the other
    // days get copies of them, which read their own rows: the same formulas, without parsing
    // each text on every day of every block.
    std::vector<int> dayCols;
    auto firstDay = [&](int c, const QString& formula) {
        if (laidBefore)
            book.CopyFormulaSRC(sheet, *laidBefore + kFirstDayRow, c, first);
        else
            book.SetFormulaSRC(sheet, first, c, formula);
        dayCols.push_back(c);
    };
    const QString n = QString::number(first);
    for (const auto& [rule, flag] : flags)
        firstDay(rule, QStringLiteral("=IF(SUM(%1%2)>0,\"%3\",\"\")")
                           .arg(sheet::columnLetters(flag), n, mark));
    firstDay(col::RulePeriods, QStringLiteral("=IF(%1,\"%2\",\"\")").arg(periods.arg(n), mark));
    // A day counts when one of its rules is marked, or its OPA 90 rest is (a marked text is the
    // hours and " N/C": longer than any plain mark or "OK").
    QStringList marks;
    for (int c = col::RuleRest10; c <= col::RuleBack24h; ++c)
        marks << sheet::columnLetters(c) + n;
    firstDay(col::DayNc, QStringLiteral("=IF(OR(LEN(%1)>0,LEN(%2%3)>5),1,0)")
                             .arg(marks.join(QLatin1Char('&')), opa, n));
    for (int r = first + 1; r <= last; ++r)
        for (int c : dayCols)
            book.CopyFormulaSRC(sheet, first, c, r);
    const QString nc = sheet::columnLetters(col::DayNc);
    book.SetFormulaSRC(sheet, b + kNcTotalRow, col::NcTotal,
                       QStringLiteral("=SUM(%1%2:%1%3)").arg(nc).arg(first).arg(last));
    SetBlockTotal(book, sheet, b, {});
    book.SetSelection(b + kNcTotalRow, col::Opa90Mark, b + kNcTotalRow, col::Opa90Mark);
    book.SetFont(QStringLiteral("Arial"), 10, true, false, false, false, sheet::bgr(255, 0, 0));
    book.SetHAlign(int(sheet::HAlign::Center));
}

void LayBlocks(sheet::Book& book, int sheet, int lastCol, bool withFormulas) {
    book.SetSheet(sheet);
    SetWidths(book, lastCol);
    for (int k = 1; k <= kBlocks; ++k)
        LayBlock(book, sheet, BlockBase(k), lastCol, withFormulas,
                 k > 1 ? std::optional(BlockBase(k - 1)) : std::nullopt);
    book.SetSelection(1, 1, 1, 1);
    book.SetActiveCell(1, 1);
}

} // namespace

void NumberBlockDays(sheet::Book& book, int sheet, int b, int year, int month) {
    const int days = lib::GetDaysInMonth(year, month);
    for (int d = 1; d <= 31; ++d) {
        const int row = b + kFirstDayRow + d - 1;
        if (d <= days)
            book.SetNumberSRC(sheet, row, col::DayNo, d);
        else
            book.SetTextSRC(sheet, row, col::DayNo, QString());
    }
}

void AlignBlockTotal(sheet::Book& book, int sheet, int b, bool mark) {
    const int keep = book.Sheet();
    book.SetSheet(sheet);
    const sheet::Range selection = book.Selection();
    book.SetSelection(b + kNcTotalRow, col::Opa90Mark, b + kNcTotalRow, col::Opa90Mark);
    book.SetHAlign(int(mark ? sheet::HAlign::Right : sheet::HAlign::Center));
    book.SetSelection(selection.row1, selection.col1, selection.row2, selection.col2);
    book.SetSheet(keep);
}

void SetBlockTotal(sheet::Book& book, int sheet, int b, const QString& mark) {
    AlignBlockTotal(book, sheet, b, !mark.isEmpty());
    if (!mark.isEmpty()) {
        book.SetTextSRC(sheet, b + kNcTotalRow, col::Opa90Mark, mark);
        return;
    }
    book.SetFormulaSRC(
        sheet, b + kNcTotalRow, col::Opa90Mark,
        QStringLiteral("=%1%2").arg(sheet::columnLetters(col::NcTotal)).arg(b + kNcTotalRow));
}

void LayMissingErrorBlocks(sheet::Book& book, int sheet, int crewCount, bool withFormulas) {
    const int keep = book.Sheet();
    const sheet::Range selection = book.Selection();
    // Each block moves the selection some forty times: the view is laid out once, at the end.
    const bool repaint = book.Repaint();
    book.SetRepaint(false);
    book.SetSheet(sheet);
    const int lastCol = withFormulas ? col::DayNc : kReportLastCol;
    std::optional<int> laid;
    for (int k = 1; k <= std::min(crewCount, kRoom); ++k)
        if (book.TypeSRC(sheet, BlockBase(k) + kTitleRow, 2) == 0) {
            LayBlock(book, sheet, BlockBase(k), lastCol, withFormulas, laid);
            laid = BlockBase(k);
        }
    book.SetSelection(selection.row1, selection.col1, selection.row2, selection.col2);
    book.SetSheet(keep);
    book.SetRepaint(repaint);
}

void SetErrorReportPages(sheet::Book& book, int crewCount) {
    SetCoverPages(book, cover::kSheet);
    std::vector<PrintRows> pages;
    for (int i = 1; i <= std::min(crewCount, kRoom); ++i)
        pages.push_back({BlockBase(i) + 1, BlockBase(i) + kNcTotalRow});
    SetSheetPages(book, kReportSheet, Orientation::Portrait, kReportLastCol, pages);
}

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
