/*
 * Builds the department month workbook in ctx.f1 from the template and writes it out.
 * LoadMonthWorkbook reads the template and prepares its 31 blocks. StartCrewRecords then fits the
 * blocks, sheet names and summary rows to the n listed crew of ctx.f3 and walks them, with each
 * crew workbook read into ctx.f2. It then fills the summary, cover, print pages and file name.
 * Each crew member's sheet and block come from BlockSheet and BlockNumber with the same n, so
 * LayOutCrewMember and CopyMonthToRecord reach the same block. Save does nothing until a Start has
 * set MonthBookFileName.
 */
#include "reports/month_workbook/record_blocks.h"

#include "lib/clock.h"
#include "lib/error_reporter.h"
#include "lib/files.h"
#include "lib/messages.h"
#include "lib/notices.h"
#include "lib/numbers.h"
#include "lib/sheet_view.h"
#include "reports/cover/report_cover.h"
#include "reports/crew_files/crew_file_list.h"
#include "reports/department_list.h"
#include "reports/desktop_copy.h"
#include "reports/month_workbook/month_summary.h"
#include "reports/month_workbook/month_workbook_context.h"
#include "reports/month_workbook/month_workbook_layout.h"
#include "reports/month_workbook/month_workbook_template.h"
#include "reports/record_form/record_form.h"
#include "reports/unread_crew_files.h"
#include "reports/whole_line.h"
#include "sheet/book_read_ahead.h"
#include "sheet/error.h"
#include "sheet/style.h"
#include "shell/file_names.h"
#include "shell/program_files.h"
#include "shell/program_state.h"
#include "shell/trap.h"
#include "shell/whole_number.h"
#include "workhours/book_layout.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace reports {

namespace {

using namespace monthbook;
namespace wh = workhours::col;

// Fills block k's header from row i of the crew list in ctx.f3 and from the program state. The
// name, last name then three spaces then first name, goes into the crew, signature and second-page
// cells. A month outside 1 to 12 takes MonthNameUC entry 0. The watch cell says YES when
// WholeNumber of the list's value is 1 or more. The company name is written by the load and
// LayMissingRecordBlocks, not here.
void WriteRecordHeader(MonthWorkbookContext& ctx, int sheet, int k, int i) {
    const shell::ProgramState& s = shell::state();
    const sheet::Book& list = ctx.f3;
    sheet::Book& f1 = ctx.f1;
    const int b = BlockBase(k), ls = crewlist::kSheet;
    const QString crew = list.TextSRC(ls, i, crewlist::LastName) + QStringLiteral("   ") +
                         list.TextSRC(ls, i, crewlist::FirstName);
    const QString rank = list.TextSRC(ls, i, crewlist::Rank);
    const int month = s.ShownMonth >= 1 && s.ShownMonth <= 12 ? s.ShownMonth : 0;
    const bool watch = shell::WholeNumber(list.NumberSRC(ls, i, crewlist::Watchkeeper)) >= 1;
    f1.SetTextSRC(sheet, b + form::ShipRow, form::ShipCol, s.ShipTitlePrefix + s.ShipName);
    WriteImoNumber(f1, sheet, b + form::ImoRow, form::ImoCol, s.ShipImoNumber);
    f1.SetTextSRC(sheet, b + form::FlagRow, form::FlagCol, s.ShipFlag);
    f1.SetTextSRC(sheet, b + form::CrewRow, form::CrewCol, crew);
    f1.SetTextSRC(sheet, b + form::RankRow, form::RankCol, rank);
    const QString monthYear = MonthYearText(s.MonthNameUC[size_t(month)], s.CurYear);
    f1.SetTextSRC(sheet, b + form::MonthRow, form::MonthCol, monthYear);
    f1.SetTextSRC(sheet, b + form::WatchRow, form::WatchCol,
                  watch ? QStringLiteral("YES") : QStringLiteral("NO"));
    f1.SetTextSRC(sheet, b + form::SignOfficerRow, form::SignOfficerCol, s.SignOfficerName);
    f1.SetTextSRC(sheet, b + form::SignTitleRow, form::SignTitleCol, s.SignOfficerTitle);
    f1.SetTextSRC(sheet, b + form::MasterRow, form::MasterCol, s.MasterName);
    f1.SetTextSRC(sheet, b + form::SignCrewRow, form::SignCrewCol, crew);
    f1.SetTextSRC(sheet, b + form::SignFlagRow, form::SignFlagCol, s.ShipFlag);
    f1.SetTextSRC(sheet, b + form::Crew2Row, form::Crew2Col, crew);
    f1.SetTextSRC(sheet, b + form::Rank2Row, form::Rank2Col, rank);
    WritePageNames(f1, sheet, RecordFormKind::Standard, b, s.ShipTitlePrefix + s.ShipName,
                   s.DeptName[s.CurDept > 0 ? 1 : 0], monthYear);
}

// An empty record would read as a month without a breach, and days aboard without records as
// days of rest: both pages say the month is not verified, and why.
void WriteUnreadLines(MonthWorkbookContext& ctx, int sheet, int k, const QString& line) {
    sheet::Book& f1 = ctx.f1;
    // Rows 14 and 57 of the block head the form's two pages; each is set bold red before the line
    // is written across the 54 grid columns.
    const int b = BlockBase(k);
    for (int row : {form::UnreadRow1, form::UnreadRow2}) {
        f1.SetSelection(b + row, form::UnreadCol, b + row, form::UnreadCol);
        f1.SetFont(QStringLiteral("Arial"), 10, true, false, false, false, sheet::bgr(255, 0, 0));
        f1.SetHAlign(int(sheet::HAlign::Left));
        // Whole across the form, however many days it names.
        WriteWholeLine(f1, sheet, b + row, form::UnreadCol, form::GridCols, line);
    }
}

// Where blocks 1..count of a sheet lack the form (beyond the template's, or trimmed away by
// an earlier Start of a shorter list), it is laid with what the load writes into every block.
void LayMissingRecordBlocks(MonthWorkbookContext& ctx, int sheet, int count) {
    // Scans from block 1 for the first block whose title cell (form row 3, column 1) is empty,
    // then lays that block and every one after it up to count. Example: 45 crew put 23 blocks on
    // the first sheet; the template's 16 stand, so blocks 17 to 23 are laid. Hour rows and company
    // names are fixed for just that range.
    int first = 1;
    while (first <= count && ctx.f1.TypeSRC(sheet, BlockBase(first) + kFormTitleRow, 1) != 0)
        ++first;
    if (first > count)
        return;
    ctx.f1.SetRepaint(false);
    for (int k = first; k <= count; ++k)
        LayStandardRecordForm(ctx.f1, sheet, BlockBase(k));
    ctx.f1.SetRepaint(true);
    FixBlockHourRows(ctx, sheet, first, count);
    WriteBlockCompanyName(ctx, sheet, first, count);
}

void LayOutCrewMember(MonthWorkbookContext& ctx, int i, int n, float step,
                      UnreadCrewFiles& unread) {
    // Example: with 45 crew the first sheet holds 23, so crew member 24 goes to block 1 of the
    // second sheet. The sheet is made current first because ClearRecordHeader writes page names on
    // the current sheet.
    const int sheet = BlockSheet(i, n), k = BlockNumber(i, n);
    ctx.f1.SetSheet(sheet);
    ctx.f1.SetSheetSelected(sheet, true);
    ClearRecordHeader(ctx, k);
    const QString path = crewlist::CalcFilePath(ctx.f3, i);
    const int y0 = shell::WholeNumber(ctx.f3.NumberSRC(crewlist::kSheet, i, crewlist::FirstYear));
    // Progress below 100 is shown as the walk goes; a 100 follows at the end of each crew member
    // regardless.
    const int p = ProgressAt(step, i);
    if (p < 100)
        ctx.progress(p);
    WriteRecordHeader(ctx, sheet, k, i);
    // Days of an earlier Start never stand under this month's header.
    ClearRecordGrid(ctx, k);
    const shell::ProgramState& s = shell::state();
    // When ReadListedCrewBook returns false nothing is copied and the grid stays cleared; a sheet
    // error while copying is noted as unreadable, so the line written below names it.
    if (ReadListedCrewBook(ctx.f3, i, path, ctx.f2, unread, s.CurYear, s.CurMonth)) {
        try {
            KeepMonthRow(ctx, i);
            CopyMonthToRecord(ctx, i, y0);
            // No seven-day figure counts a day aboard without records as rest.
            MarkSevenDaysNotVerified(ctx.f1, sheet, RecordFormKind::Standard, BlockBase(k),
                                     unread.sevenDayGapsOf(path), s.CurYear, s.CurMonth);
        } catch (const sheet::Error& error) {
            unread.noteUnreadable(path, error);
        }
    }
    // Also when empty: a row an earlier Start made taller goes back to one line.
    WriteUnreadLines(ctx, sheet, k, unread.notVerifiedLine(path));
    ctx.progress(100);
}

// Lays out every listed crew member, each workbook read as a look at cells (whole when none).
void WalkCrew(MonthWorkbookContext& ctx, int n, const sheet::CellsToKeep* cells,
              UnreadCrewFiles& unread) {
    if (ctx.leftCrew)
        unread.noteLeftCrew(*ctx.leftCrew);
    const float step = ProgressStep(n);
    // Reading the workbooks is most of the walk: they are read ahead while it works.
    const sheet::BookReadAhead readAhead(ctx.f2, crewlist::CalcFilesToRead(ctx.f3, n), cells);
    for (int i = 1; i <= n; ++i)
        LayOutCrewMember(ctx, i, n, step, unread);
}

} // namespace

// The read runs under TrapStep; read becomes true only when Read returned, and a template of fewer
// than four sheets counts as unread. The file name is set either way. Block 1 is cleared on
// whichever sheet the read left current. Then hour rows and company names go into the template's
// 16 and 15 blocks. A sheet error is told and gives false.
bool LoadMonthWorkbook(MonthWorkbookContext& ctx) {
    const shell::ProgramState& s = shell::state();
    const QString path = s.FormsPath + s.ProgramFiles[shell::kCrewWorkXlTemplate];
    bool read = false;
    shell::TrapStep([&] {
        ctx.f1.Read(path);
        read = true;
    });
    ctx.f1.SetFileName(path);
    if (!read || ctx.f1.NumSheets() < kSummarySheet)
        return false;
    try {
        ClearReportCover(ctx);
        ClearRecordHeader(ctx, 1);
        ClearRecordGrid(ctx, 1);
        const int dept = s.CurDept > 0 ? 1 : 0;
        ctx.f1.SetTextSRC(kCoverSheet, cover::kCompanyRow, cover::kCompanyCol, s.CompanyName);
        ctx.f1.SetTextSRC(kCoverSheet, cover::kDeptRow, cover::kDeptCol, s.DeptName[size_t(dept)]);
        FixBlockHourRows(ctx, kFirstBlockSheet, kBlocksOnFirstSheet);
        FixBlockHourRows(ctx, kSecondBlockSheet, kBlocksOnSecondSheet);
        WriteBlockCompanyName(ctx, kFirstBlockSheet, kBlocksOnFirstSheet);
        WriteBlockCompanyName(ctx, kSecondBlockSheet, kBlocksOnSecondSheet);
    } catch (const sheet::Error& error) {
        TellBuildError(error);
        return false;
    }
    return true;
}

// The 15 header cells, both not-verified rows included, are cleared at BlockBase(k), and the page
// names are written empty on the current sheet.
void ClearRecordHeader(MonthWorkbookContext& ctx, int k) {
    const int b = BlockBase(k);
    static constexpr std::pair<int, int> kCells[] = {
        {form::ShipRow, form::ShipCol},
        {form::ImoRow, form::ImoCol},
        {form::FlagRow, form::FlagCol},
        {form::CrewRow, form::CrewCol},
        {form::RankRow, form::RankCol},
        {form::MonthRow, form::MonthCol},
        {form::SignOfficerRow, form::SignOfficerCol},
        {form::MasterRow, form::MasterCol},
        {form::SignCrewRow, form::SignCrewCol},
        {form::SignFlagRow, form::SignFlagCol},
        {form::Crew2Row, form::Crew2Col},
        {form::Rank2Row, form::Rank2Col},
        {form::WatchRow, form::WatchCol},
        {form::UnreadRow1, form::UnreadCol},
        {form::UnreadRow2, form::UnreadCol},
    };
    for (auto [row, col] : kCells)
        ctx.f1.ClearRange(b + row, col, b + row, col, 3);
    WritePageNames(ctx.f1, ctx.f1.Sheet(), RecordFormKind::Standard, b, {}, {}, {});
}

void ClearRecordGrid(MonthWorkbookContext& ctx, int k) {
    const int b = BlockBase(k);
    // Day rows 65 to 95 of the block (days 1 to 31), grid columns 1 to 54.
    ctx.f1.ClearRange(b + form::FirstDayRow, 1, b + form::LastDayRow, form::GridCols, 3);
}

void CopyMonthToRecord(MonthWorkbookContext& ctx, int i, int y0) {
    const shell::ProgramState& s = shell::state();
    // n is counted again from the list, so i lands on the same sheet and block that
    // LayOutCrewMember gave it.
    const int n = ListedCrewCount(ctx.f3);
    const int sheet = BlockSheet(i, n), k = BlockNumber(i, n), b = BlockBase(k);
    sheet::Book& f1 = ctx.f1;
    const sheet::Book& book = ctx.f2;
    const int ws = workhours::kSheet;
    f1.SetSheet(sheet);
    ClearRecordGrid(ctx, k);
    // Each return leaves the grid just cleared: no year mark in row 1, a year outside the three
    // from y0 (y0 + 2 is the last copied, y0 + 3 returns), or no mark on that year's first month
    // block.
    if (book.NumberSRC(ws, 1, wh::YearMark) == 0)
        return;
    if (s.CurYear < y0 || s.CurYear > y0 + 2)
        return;
    const int r0 = workhours::MonthBlockRow(s.CurYear - y0, 1);
    if (book.NumberSRC(ws, r0, wh::YearMark) == 0)
        return;
    // The standard form's day grid at the block's offset: numbers as absolute values, texts as
    // they are.
    CopyMonthDays(book, workhours::MonthBlockRow(s.CurYear - y0, s.CurMonth), f1, sheet,
                  RecordFormKind::Standard, b);
}

bool StartCrewRecords(MonthWorkbookContext& ctx) {
    // Pending window events are handled before the long build.
    QCoreApplication::processEvents();
    const int n = ListedCrewCount(ctx.f3);
    // No listed crew, or more than the 100 the workbook has room for, returns false before
    // anything is changed.
    if (n <= 0)
        return false;
    if (!crewlist::FitsReport(n, kRoom))
        return false;
    const shell::ProgramState& s = shell::state();
    UnreadCrewFiles unread;
    try {
        // Blocks are fitted to n first, then sheet names and summary rows, so the walk finds every
        // block laid; summary and cover are filled only after the walk has noted every unread
        // file.
        ClearMonthSummary(ctx);
        TrimRecordBlocks(ctx, n);
        const int onFirst = std::min(n, BlocksOnFirstSheet(n));
        LayMissingRecordBlocks(ctx, kFirstBlockSheet, onFirst);
        LayMissingRecordBlocks(ctx, kSecondBlockSheet, n - onFirst);
        NameRecordSheets(ctx.f1, n);
        // Summary rows past the template's 40 are ruled: 60 crew rule rows 46 to 65.
        if (n > summary::LastClearedRow - summary::FirstRow + 1)
            LaySummaryRows(ctx.f1, summary::LastClearedRow + 1, summary::FirstRow + n - 1);
        ctx.f1.SetSheet(kFirstBlockSheet);
        ctx.f1.SetSheetSelected(kFirstBlockSheet, true);
        WalkReadingLooksFirst(
            ctx.cellsRead, s.CurMonth, unread,
            [&](const sheet::CellsToKeep* cells) { WalkCrew(ctx, n, cells, unread); });
        FillMonthSummary(ctx, unread);
        ctx.UnreadCount = unread.count();
        ctx.RecordCounts = unread.counts();
        FillMonthReportCover(ctx);
        SetMonthWorkbookPages(ctx.f1, n);
        const int month = s.ShownMonth >= 1 && s.ShownMonth <= 12 ? s.ShownMonth : 0;
        // Only a Start that gets this far sets the file name the save needs; today's day number is
        // part of it.
        ctx.MonthBookFileName = shell::MonthBookFileName(s.ShipFileTag, lib::Today().day(),
                                                         s.MonthNameUC[size_t(month)], s.CurYear);
        ctx.progress(100);
    } catch (const sheet::Error& error) {
        // Progress is closed at 100 before the error is told.
        ctx.progress(100);
        TellBuildError(error);
        return false;
    }
    // Missing or unreadable files are named once, and only after a completed build.
    unread.tell(ctx.named);
    return true;
}

void WriteExcelFile(MonthWorkbookContext& ctx) {
    if (ctx.MonthBookFileName.isEmpty())
        return;
    const shell::ProgramState& s = shell::state();
    // Written under exactly the name the question was asked about, dots in the tag included.
    const QString& name = ctx.MonthBookFileName;
    sheet::Book& f1 = ctx.f1;
    try {
        // The cover is made current so the written file opens on it.
        lib::GotoSheetStart(f1, kCoverSheet);
        f1.Write(s.ExcelPath + name, sheet::kFileTypeExcel97);
    } catch (const sheet::Error&) {
        // A failed write ends the save without a message, before the Desktop copy.
        return;
    }
    // The Desktop copy comes only after the main write returned without error.
    if (ctx.sendToDesktop)
        WriteDesktopCopy(f1, name);
}

void SaveMonthWorkbook(MonthWorkbookContext& ctx) {
    if (ctx.MonthBookFileName.isEmpty())
        return;
    const shell::ProgramState& s = shell::state();
    // An existing file is replaced only when the user answers yes; declining writes nothing.
    if (lib::RegularFileAt(s.ExcelPath + ctx.MonthBookFileName) &&
        !lib::AskProceed(QStringLiteral("File already exists !!") + lib::kLineBreak +
                         QStringLiteral("Do you want to replace it ?")))
        return;
    WriteExcelFile(ctx);
}

} // namespace reports
