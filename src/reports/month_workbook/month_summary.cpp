/*
 * Fills the month workbook's summary sheet and cover, and trims and prepares its record-block
 * sheets. KeepMonthRow must run while crew member i's workbook is loaded in f2: it copies that
 * month's totals into row i of ctx.monthRows. FillSummaryRow later reads those totals from
 * monthRows instead of reopening the file. FillMonthSummary resets NotComplyFlag, writes one row
 * per listed crew member, and raises the flag for any positive error count. FillMonthReportCover
 * then copies the flag into CoverVerdict, so it must run after the summary.
 */
#include "reports/month_workbook/month_summary.h"

#include "lib/error_reporter.h"
#include "lib/numbers.h"
#include "lib/sheet_view.h"
#include "reports/cover/report_cover.h"
#include "reports/crew_files/crew_file_list.h"
#include "reports/department_list.h"
#include "reports/month_workbook/month_workbook_context.h"
#include "reports/month_workbook/month_workbook_layout.h"
#include "reports/month_workbook/record_blocks.h"
#include "reports/rounding.h"
#include "reports/unread_crew_files.h"
#include "reports/whole_line.h"
#include "sheet/error.h"
#include "sheet/style.h"
#include "shell/program_state.h"
#include "shell/whole_number.h"
#include "workhours/book_layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace reports {

namespace {

using namespace monthbook;
namespace wh = workhours::col;

// Each pair maps a crew workbook column to a summary column. errorCount marks the counts whose
// positive value makes the month not comply.
struct TotalPair {
    int source; // crew workbook column on the month's first row
    int target; // summary column
    bool errorCount;
};

// In the order they are written; the OPA 90 count only while the OPA 90 mode is on.
std::vector<TotalPair> SummaryPairs() {
    // The targets run through summary columns 5 to 13 in this order.
    std::vector<TotalPair> pairs = {
        {wh::MonthRestTotal, 5, false},          {wh::MonthFlagCountFirst, 6, true},
        {wh::MonthFlagCountFirst + 1, 7, true},  {wh::MonthWorkTotal, 8, false},
        {wh::MonthFlagCountFirst + 2, 9, true},  {wh::MonthFlagCountFirst + 3, 10, true},
        {wh::MonthFlagCountFirst + 4, 11, true}, {wh::MonthFlagCountFirst + 5, 12, true},
        {wh::MonthPeriodErrors, 13, true},
    };
    // The OPA 90 breach count joins the pairs only while the mode is above zero, so both
    // KeepMonthRow and the summary skip it otherwise.
    if (shell::state().Opa90Mode > 0)
        pairs.push_back({wh::MonthOpa90Breaches, summary::Opa90, true});
    return pairs;
}

// The first row of the chosen month in the book in f2, or 0 when the book does not cover it.
int MonthRowOf(const sheet::Book& book, int year, int month) {
    const int y0 = shell::WholeNumber(book.NumberSRC(workhours::kSheet, 1, wh::BookFirstYear));
    // A book covers three years from its first year; with y0 2024, any year outside 2024 to 2026
    // gives 0, and KeepMonthRow then keeps nothing.
    if (year < y0 || year > y0 + 2)
        return 0;
    return workhours::MonthBlockRow(year - y0, month);
}

const QString kNotVerifiedMark = QStringLiteral("NOT VERIFIED");

// The text stands whole in its column, wrapped, the row as tall as its lines need.
void WriteNotVerified(sheet::Book& f1, int r, const QString& text) {
    WriteWholeLine(f1, kSummarySheet, r, summary::NotVerified, summary::NotVerified, text);
}

void FillSummaryRow(MonthWorkbookContext& ctx, int i, const std::vector<TotalPair>& pairs,
                    UnreadCrewFiles& unread) {
    sheet::Book& f1 = ctx.f1;
    // Crew member i is row i of the crew list and row FirstRow - 1 + i of the summary.
    const int r = summary::FirstRow - 1 + i, ls = crewlist::kSheet;
    const QString path = crewlist::CalcFilePath(ctx.f3, i);
    // His workbook was read for his record (KeepMonthRow), or noted as not read then.
    const bool read = !unread.contains(path);
    f1.SetNumberSRC(kSummarySheet, r, summary::Number, i);
    f1.SetTextSRC(kSummarySheet, r, summary::LastName, ctx.f3.TextSRC(ls, i, crewlist::LastName));
    f1.SetTextSRC(kSummarySheet, r, summary::FirstName, ctx.f3.TextSRC(ls, i, crewlist::FirstName));
    f1.SetTextSRC(kSummarySheet, r, summary::Rank, ctx.f3.TextSRC(ls, i, crewlist::Rank));
    // An unread file gets its mark and reason but no totals. It is marked NOT VERIFIED unless he
    // is taken to have left the ship, and it never touches NotComplyFlag.
    if (!read) {
        const QString reason = unread.reasonFor(path);
        f1.SetTextSRC(kSummarySheet, r, summary::RestTotal, unread.markFor(path));
        f1.SetTextSRC(kSummarySheet, r, summary::UnreadReason, reason);
        AlignReasonCells(f1, r, r, summary::UnreadReason, true);
        if (!unread.leftShip(path))
            WriteNotVerified(f1, r, kNotVerifiedMark);
        return;
    }
    // Days aboard without records: his totals stand in their columns, the row says the month is
    // not verified and names the days in a column of its own.
    if (const QString line = unread.notVerifiedLine(path); !line.isEmpty())
        WriteNotVerified(f1, r, line);
    const sheet::Book& book = ctx.monthRows;
    const int m = i;
    // A month row without a positive MonthHasData shows NO DATA, so none of its totals can raise
    // the flag.
    if (!(book.NumberSRC(workhours::kSheet, m, wh::MonthHasData) > 0)) {
        f1.SetTextSRC(kSummarySheet, r, summary::RestTotal, QStringLiteral("NO DATA"));
        return;
    }
    for (const TotalPair& pair : pairs) {
        // Cells of any other type, and totals that round to zero or less, leave their summary cell
        // empty.
        const int type = book.TypeSRC(workhours::kSheet, m, pair.source);
        if (type != 1 && type != -1)
            continue;
        const double whole = RoundHalfEven(book.NumberSRC(workhours::kSheet, m, pair.source));
        if (!(whole > 0))
            continue;
        f1.SetNumberSRC(kSummarySheet, r, pair.target, whole);
        // The flag is only ever raised here; FillMonthSummary resets it once before the rows are
        // written.
        if (pair.errorCount)
            ctx.NotComplyFlag = 1;
    }
}

} // namespace

// Row i is cleared up to the highest kept column before anything is copied. Without this, a member
// whose book lacks the month would inherit the totals left by an earlier Start.
void KeepMonthRow(MonthWorkbookContext& ctx, int i) {
    const shell::ProgramState& s = shell::state();
    sheet::Book& kept = ctx.monthRows;
    std::vector<int> columns{wh::MonthHasData};
    for (const TotalPair& pair : SummaryPairs())
        columns.push_back(pair.source);
    kept.SetSheet(1);
    kept.ClearRange(i, 1, i, *std::max_element(columns.begin(), columns.end()), 3);
    const sheet::Book& book = ctx.f2;
    // The month read is the program's current year and month, the same month the summary reports.
    const int m = MonthRowOf(book, s.CurYear, s.CurMonth);
    if (m == 0)
        return;
    for (int c : columns) {
        const int type = book.TypeSRC(workhours::kSheet, m, c);
        if (type == 1 || type == -1)
            kept.SetNumberSRC(1, i, c, book.NumberSRC(workhours::kSheet, m, c));
    }
}

void ClearReportCover(MonthWorkbookContext& ctx) {
    sheet::Book& f1 = ctx.f1;
    // The cleared cells sit on the cover, while the first block sheet is left current afterwards.
    f1.SetSheet(kCoverSheet);
    f1.ClearRange(10, 4, 16, 4, 3);
    f1.ClearRange(27, 5, 52, 6, 3);
    f1.SetSheet(kFirstBlockSheet);
}

void FixBlockHourRows(MonthWorkbookContext& ctx, int sheet, int count) {
    FixBlockHourRows(ctx, sheet, 1, count);
}

void FixBlockHourRows(MonthWorkbookContext& ctx, int sheet, int first, int last) {
    sheet::Book& f1 = ctx.f1;
    f1.SetSheet(sheet);
    // Each block's two hour rows get the numbers 1 to 9 in the even columns 2 to 18.
    for (int k = first; k <= last; ++k) {
        const int b = BlockBase(k);
        f1.SetSelection(b + form::ImoRow, form::ImoCol, b + form::ImoRow, form::ImoLastCol);
        f1.SetHAlign(7);
        for (int h = 1; h <= 9; ++h) {
            f1.SetNumberSRC(sheet, b + form::HourRow1, 2 * h, h);
            f1.SetNumberSRC(sheet, b + form::HourRow2, 2 * h, h);
        }
    }
}

void WriteBlockCompanyName(MonthWorkbookContext& ctx, int sheet, int count) {
    WriteBlockCompanyName(ctx, sheet, 1, count);
}

void WriteBlockCompanyName(MonthWorkbookContext& ctx, int sheet, int first, int last) {
    sheet::Book& f1 = ctx.f1;
    const QString& company = shell::state().CompanyName;
    f1.SetSheet(sheet);
    // Repainting stays off while the names are written and comes back on before the view returns
    // to the first block sheet.
    f1.SetRepaint(false);
    for (int k = first; k <= last; ++k) {
        const int b = BlockBase(k);
        f1.SetTextSRC(sheet, b + form::CompanyRow, form::CompanyCol, company);
        f1.SetTextSRC(sheet, b + form::Company2Row, form::Company2Col, company);
    }
    f1.SetRepaint(true);
    lib::GotoSheetStart(f1, kFirstBlockSheet);
}

void ClearMonthSummary(MonthWorkbookContext& ctx) {
    sheet::Book& f1 = ctx.f1;
    f1.SetSheet(kSummarySheet);
    f1.ClearRange(summary::FirstRow, 1, summary::LastRoomRow, summary::LastCol, 3);
    // The rows a not verified line made taller go back to one line.
    for (int r = summary::FirstRow; r <= summary::LastRoomRow; ++r)
        if (f1.RowHeightOf(r) != sheet::kDefaultRowHeight)
            f1.SetRowHeightOf(r, sheet::kDefaultRowHeight);
    // A reason of an earlier Start left its cell aligned to the left; counts stand centred.
    AlignReasonCells(f1, summary::FirstRow, summary::LastRoomRow, summary::UnreadReason, false);
    f1.ClearRange(1, 18, 1, 25, 3);
    f1.ClearRange(60, 1, 60, 5, 3);
}

void DeleteSurplusBlocks(MonthWorkbookContext& ctx, int sheet, int k) {
    sheet::Book& f1 = ctx.f1;
    f1.SetSheet(sheet);
    f1.SetRepaint(false);
    // k is the number of blocks the sheet keeps.
    f1.DeleteRange(k * kBlockRows, -1, kLastTrimRow, -1, 3);
    f1.SetRepaint(true);
}

void TrimRecordBlocks(MonthWorkbookContext& ctx, int n) {
    // The first sheet takes at most n blocks and the second takes the rest; each sheet keeps at
    // least one form.
    const int onFirst = std::min(n, BlocksOnFirstSheet(n));
    const int onSecond = n - onFirst;
    DeleteSurplusBlocks(ctx, kFirstBlockSheet, std::max(onFirst, 1));
    // A record sheet without a crew member keeps one form, as the template has it; an earlier
    // Start may have written a crew member into it.
    DeleteSurplusBlocks(ctx, kSecondBlockSheet, std::max(onSecond, 1));
    // When the second sheet holds nobody, its remaining form is emptied of any crew member an
    // earlier Start wrote there.
    if (onSecond == 0) {
        ctx.f1.SetSheet(kSecondBlockSheet);
        ClearRecordHeader(ctx, 1);
        ClearRecordGrid(ctx, 1);
    }
}

void FillMonthSummary(MonthWorkbookContext& ctx, UnreadCrewFiles& unread) {
    const int n = ListedCrewCount(ctx.f3);
    // With no listed crew, nothing is written and NotComplyFlag keeps its earlier value.
    if (n <= 0)
        return;
    ctx.NotComplyFlag = 0;
    const std::vector<TotalPair> pairs = SummaryPairs();
    sheet::Book& f1 = ctx.f1;
    f1.SetSheet(kSummarySheet);
    f1.SetSheetSelected(kSummarySheet, true);
    const float step = ProgressStep(n);
    for (int i = 1; i <= n; ++i) {
        const int p = ProgressAt(step, i);
        // Progress is reported per row only below 100; 100 is sent once, after the sheet view is
        // reset.
        if (p < 100)
            ctx.progress(p);
        FillSummaryRow(ctx, i, pairs, unread);
    }
    f1.SetSheet(kSummarySheet);
    f1.SetTopRow(1);
    f1.SetLeftCol(1);
    lib::GotoSheetStart(f1, kFirstBlockSheet);
    ctx.progress(100);
}

void FillMonthReportCover(MonthWorkbookContext& ctx) {
    // The verdict is copied from the flag that FillMonthSummary set.
    ctx.CoverVerdict = ctx.NotComplyFlag;
    sheet::Book& f1 = ctx.f1;
    cover::WriteCoverCells(f1);
    // A null leftCrew passes an empty list, so the cover names nobody as having left.
    cover::WriteCoverVerdict(f1, ctx.NotComplyFlag >= 1, ctx.RecordCounts,
                             ctx.leftCrew ? *ctx.leftCrew : QList<UnreadCrewFiles::LeftCrew>{});
    f1.SetActiveCell(2, 2);
    lib::GotoSheetStart(f1, kFirstBlockSheet);
}

} // namespace reports
