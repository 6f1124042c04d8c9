/*
 * Builds the non-conformance table for a Start and empties it on a change of period.
 * ProcessCrewRecords checks the crew count, sizes and trims the table and the report book, and
 * lays any missing blocks. It then walks the listed crew through WalkCrew and ProcessCrewMember:
 * each writes block i's header from row i of the crew list in f3 and copies the month from that
 * member's workbook, read into f2. Members whose workbooks cannot be read are gathered in one
 * UnreadCrewFiles, whose counts feed the cover and whose message comes at the end. The period,
 * ship and department come from the shared program state.
 */
#include "reports/nonconformance/error_processing.h"

#include "lib/clock.h"
#include "lib/error_reporter.h"
#include "lib/messages.h"
#include "lib/notices.h"
#include "lib/numbers.h"
#include "lib/sheet_view.h"
#include "reports/crew_files/crew_file_list.h"
#include "reports/department_list.h"
#include "reports/month_records.h"
#include "reports/nonconformance/error_report.h"
#include "reports/nonconformance/error_table_context.h"
#include "reports/nonconformance/error_table_layout.h"
#include "reports/nonconformance/error_templates.h"
#include "reports/nonconformance/month_errors.h"
#include "reports/record_form/record_form.h"
#include "reports/unread_crew_files.h"
#include "reports/whole_line.h"
#include "sheet/book_read_ahead.h"
#include "sheet/error.h"
#include "shell/program_state.h"
#include "shell/whole_number.h"

#include <QCoreApplication>

#include <cmath>

namespace reports {

namespace {

using namespace errtable;

void WriteBlockHeader(ErrorTableContext& ctx, int i) {
    const sheet::Book& list = ctx.f3;
    sheet::Book& table = ctx.f1;
    const int b = BlockBase(i), ls = crewlist::kSheet;
    table.SetTextSRC(kTableSheet, b + kLastNameRow, kLastNameCol,
                     list.TextSRC(ls, i, crewlist::LastName));
    table.SetTextSRC(kTableSheet, b + kFirstNameRow, kFirstNameCol,
                     list.TextSRC(ls, i, crewlist::FirstName));
    table.SetTextSRC(kTableSheet, b + kRankRow, kRankCol, list.TextSRC(ls, i, crewlist::Rank));
    // A watchkeeper figure whose WholeNumber is above zero prints YES; zero or below prints NO.
    const bool watch = shell::WholeNumber(list.NumberSRC(ls, i, crewlist::Watchkeeper)) > 0;
    table.SetTextSRC(kTableSheet, b + kWatchRow, kWatchCol,
                     watch ? QStringLiteral("YES") : QStringLiteral("NO"));
    const shell::ProgramState& s = shell::state();
    // A CurMonth outside 1-12 reads entry 0 of the month names.
    const int month = s.CurMonth >= 1 && s.CurMonth <= 12 ? s.CurMonth : 0;
    table.SetTextSRC(kTableSheet, b + kShipRow, kShipCol, s.ShipTitlePrefix + s.ShipName);
    // Any CurDept above zero takes the second department name; zero or below takes the first.
    table.SetTextSRC(kTableSheet, b + kDeptRow, kDeptCol, s.DeptName[s.CurDept > 0 ? 1 : 0]);
    table.SetTextSRC(kTableSheet, b + kMonthRow, kMonthCol,
                     MonthYearText(s.MonthNameUC[size_t(month)], s.CurYear));
    NumberBlockDays(table, kTableSheet, b, s.CurYear, s.CurMonth);
}

// Overwrites the seven-day rest figure of each day of the month whose cell holds something and
// whose date lies in a run without records. Empty cells stay empty, so days with no figure get no
// mark.
void MarkUnverifiedSevenDays(sheet::Book& table, int i, const std::vector<DayRun>& gaps, int year,
                             int month) {
    const int days = QDate(year, month, 1).daysInMonth();
    for (int d = 1; d <= days; ++d) {
        const int row = BlockBase(i) + kFirstDayRow + d - 1;
        if (table.TypeSRC(kTableSheet, row, col::Rest7Days) != 0 &&
            SevenDaysHoldGap(gaps, QDate(year, month, d)))
            table.SetTextSRC(kTableSheet, row, col::Rest7Days, kSevenDaysNotVerified);
    }
}

// The block's line of a crew member not verified, whole across the block's printed columns.
void WriteUnreadLine(sheet::Book& book, int sheet, int i, const QString& line) {
    WriteWholeLine(book, sheet, BlockBase(i) + kUnreadRow, kUnreadCol, kReportLastCol, line);
}

// The crew member's years run from the list's first year to two after it: a first year Y gives Y
// to Y+2.
void ProcessCrewMember(ErrorTableContext& ctx, int i, UnreadCrewFiles& unread) {
    const shell::ProgramState& s = shell::state();
    const QString path = crewlist::CalcFilePath(ctx.f3, i);
    ctx.CrewFirstYear =
        shell::WholeNumber(ctx.f3.NumberSRC(crewlist::kSheet, i, crewlist::FirstYear));
    ctx.CrewLastYear = ctx.CrewFirstYear + 2;
    WriteBlockHeader(ctx, i);
    // Days of an earlier Start never stand under this month's header.
    ClearBlockDays(ctx.f1, i);
    // A month is copied only from a workbook that was read. A failed read, or a copy that throws a
    // sheet error (noted as unreadable), falls through to the not-verified block below.
    if (ReadListedCrewBook(ctx.f3, i, path, ctx.f2, unread, s.CurYear, s.CurMonth)) {
        try {
            CopyMonthErrors(ctx, s.CurYear, s.CurMonth, i);
            // Days aboard without records: his days stand, his block says he is not verified,
            // and no seven-day figure counts such a day as rest (nor one of the month before).
            WriteUnreadLine(ctx.f1, kTableSheet, i, unread.notVerifiedLine(path));
            MarkUnverifiedSevenDays(ctx.f1, i, unread.sevenDayGapsOf(path), s.CurYear, s.CurMonth);
            return;
        } catch (const sheet::Error& error) {
            unread.noteUnreadable(path, error);
        }
    }
    // His block says so, instead of empty days that would read as a month without a breach.
    WriteUnreadLine(ctx.f1, kTableSheet, i, unread.notVerifiedLine(path));
    // No days were copied: the block counts none, it says why.
    SetBlockTotal(ctx.f1, kTableSheet, BlockBase(i), unread.markFor(path));
}

// Lays out every listed crew member, each workbook read as a look at cells (whole when none).
void WalkCrew(ErrorTableContext& ctx, int n, const sheet::CellsToKeep* cells,
              UnreadCrewFiles& unread) {
    // Zeroed here as well as in ProcessCrewRecords, so each call of this walk starts its count
    // afresh.
    ctx.NcCount = 0;
    if (ctx.leftCrew)
        unread.noteLeftCrew(*ctx.leftCrew);
    const float step = ProgressStep(n);
    // Reading the workbooks is most of the walk: they are read ahead while it works.
    const sheet::BookReadAhead readAhead(ctx.f2, crewlist::CalcFilesToRead(ctx.f3, n), cells);
    for (int i = 1; i <= n; ++i) {
        ClearBlockHeader(ctx, i);
        // Progress 100 is kept for the end of ProcessCrewRecords, so a step that comes to 100 or
        // more is not reported here.
        const int p = ProgressAt(step, i);
        if (p < 100)
            ctx.progress(p);
        ProcessCrewMember(ctx, i, unread);
    }
}

} // namespace

// Empties every cell of kHeaderCells in block i and puts the total formula back in place of any
// text mark. For example, block 2 (base 50) gets =W96 on its total row 96.
void ClearBlockHeader(ErrorTableContext& ctx, int i) {
    const int b = BlockBase(i);
    ctx.f1.SetSheet(kTableSheet);
    for (auto [row, col] : kHeaderCells)
        ctx.f1.ClearRange(b + row, col, b + row, col, 3);
    SetBlockTotal(ctx.f1, kTableSheet, b, {});
}

// Does nothing without a report book. It deletes rows firstRow through kLastRoomRow (5000, the end
// of 100 blocks), with repaint off, so the deletion is drawn once.
void TrimErrorTable(ErrorTableContext& ctx, int firstRow) {
    if (!ctx.reportBookLoaded)
        return;
    sheet::Book& book = ctx.f4;
    book.SetSheet(kReportSheet);
    book.SetSheetSelected(kReportSheet, true);
    book.SetRepaint(false);
    book.DeleteRange(firstRow, -1, kLastRoomRow, -1, 3);
    book.SetRepaint(true);
}

// For example, n = 3 deletes from row 151, the first row of block 4; n of 0, or of kRoom or more,
// deletes nothing.
void TrimErrorBlocks(ErrorTableContext& ctx, int n) {
    // Blocks a longer list of an earlier Start laid go too: the report holds no block but the
    // listed crew's.
    if (n >= 1 && n < kRoom)
        TrimErrorTable(ctx, kBlockRows * n + 1);
}

bool ProcessCrewRecords(ErrorTableContext& ctx) {
    ctx.NcCount = 0;
    ctx.UnreadCount = 0;
    // Handles pending events, such as the window's repaint, before the long walk.
    QCoreApplication::processEvents();
    const int n = ListedCrewCount(ctx.f3);
    // No listed crew, or more than FitsReport allows for kRoom blocks, ends the Start before
    // anything is changed.
    if (n <= 0)
        return false;
    if (!crewlist::FitsReport(n, kRoom))
        return false;
    const shell::ProgramState& s = shell::state();
    try {
        ctx.ListedCrewCount = n;
        ctx.f1.SetSheet(kTableSheet);
        // The table ends with block n's last row, 50 rows per crew member: 150 for three.
        ctx.f1.SetMaxRow(kBlockRows * n);
        // Today's day of the month as two digits, such as 07, goes into the Excel name.
        const QString dd = lib::ZeroPad(lib::Today().day(), 2);
        TrimErrorBlocks(ctx, n);
        // Only blocks whose title cell is empty are laid: the table's with formulas through column
        // 37, the report book's up to column 20 without formulas.
        LayMissingErrorBlocks(ctx.f1, kTableSheet, n, true);
        if (ctx.reportBookLoaded)
            LayMissingErrorBlocks(ctx.f4, kReportSheet, n, false);
        ctx.f1.SetSheet(kTableSheet);
        ctx.f1.SetSheetSelected(kTableSheet, true);
        UnreadCrewFiles unread;
        // The walk runs inside WalkReadingLooksFirst, which hands it the cells each workbook look
        // keeps. It fills the one UnreadCrewFiles whose counts are taken below.
        WalkReadingLooksFirst(
            ctx.cellsRead, s.CurMonth, unread,
            [&](const sheet::CellsToKeep* cells) { WalkCrew(ctx, n, cells, unread); });
        ctx.UnreadCount = unread.count();
        ctx.RecordCounts = unread.counts();
        FillErrorReportCover(ctx);
        if (ctx.reportBookLoaded)
            lib::GotoSheetStart(ctx.f4, 1);
        // The name uses ShownMonth, while the blocks and their headers use CurMonth.
        ctx.ErrorReportName = s.ShipFileTag + QStringLiteral("- Error -") + dd + QLatin1Char('_') +
                              s.MonthNameUC[size_t(s.ShownMonth)] + QLatin1Char('_') +
                              QString::number(s.CurYear) + QStringLiteral(".xls");
        // A sheet error thrown before this point leaves saveEnabled as it was.
        ctx.saveEnabled = true;
        ctx.progress(100);
        unread.tell(ctx.named);
    } catch (const sheet::Error& error) {
        // The bar is completed before the error message, and the Start returns false.
        ctx.progress(100);
        TellBuildError(error);
        return false;
    }
    return true;
}

void ChangeErrorPeriod(ErrorTableContext& ctx) {
    // Empties the blocks of the last Start's ListedCrewCount members and numbers their days for
    // the new period.
    ClearErrorTable(ctx);
    ctx.saveEnabled = false;
    lib::GotoSheetStart(ctx.f1, kTableSheet);
}

} // namespace reports
