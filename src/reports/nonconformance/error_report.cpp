/*
 * Loads the report template into the report book f4, fills its cover, and on Save copies the
 * window's table into it and writes it as an Excel file. The report book's table sheet mirrors the
 * first 20 columns of the table's blocks. ClearErrorTable and ClearReportTable empty those blocks
 * for ListedCrewCount crew members, and CopyTableToReport fills the report from the table after
 * clearing it. SaveErrorReport needs a Start first (saveEnabled and a name) and a loaded template,
 * and asks before replacing an existing file.
 */
#include "reports/nonconformance/error_report.h"

#include "lib/files.h"
#include "lib/messages.h"
#include "lib/notices.h"
#include "lib/numbers.h"
#include "lib/sheet_view.h"
#include "reports/cover/report_cover.h"
#include "reports/desktop_copy.h"
#include "reports/nonconformance/error_table_context.h"
#include "reports/nonconformance/error_table_layout.h"
#include "reports/nonconformance/error_templates.h"
#include "reports/whole_line.h"
#include "sheet/error.h"
#include "shell/program_files.h"
#include "shell/program_state.h"
#include "shell/trap.h"

namespace reports {

namespace {

using namespace errtable;

// Empties the header cells of the block at row offset b on the book's current sheet.
void ClearBlockHeaderCells(sheet::Book& book, int b) {
    for (auto [row, col] : kHeaderCells)
        book.ClearRange(b + row, col, b + row, col, 3);
    // The row a long line made taller goes back to one line.
    FitWholeLine(book, book.Sheet(), b + kUnreadRow, kUnreadCol, kReportLastCol);
}

} // namespace

void LoadReportTemplate(ErrorTableContext& ctx) {
    const shell::ProgramState& s = shell::state();
    const QString path = s.FormsPath + s.ProgramFiles[shell::kCrewErrXlTemplate];
    // Marked unloaded first, so a missing or unreadable template leaves Save refused; a missing
    // file leaves f4 untouched.
    ctx.reportBookLoaded = false;
    if (!lib::FileExists(path))
        return;
    bool read = false;
    shell::TrapStep([&] {
        ctx.f4.Read(path);
        read = true;
    });
    // The file name is set even when the read failed. Loaded needs both a read and at least
    // kReportSheet (2) sheets.
    ctx.f4.SetFileName(path);
    ctx.reportBookLoaded = read && ctx.f4.NumSheets() >= kReportSheet;
}

void FillErrorReportCover(ErrorTableContext& ctx) {
    if (!ctx.reportBookLoaded)
        return;
    const shell::ProgramState& s = shell::state();
    sheet::Book& book = ctx.f4;
    const int dept = s.CurDept > 0 ? 1 : 0;
    book.SetTextSRC(cover::kSheet, cover::kDeptRow, cover::kDeptCol, s.DeptName[size_t(dept)]);
    cover::WriteCoverCells(book);
    // The verdict is a breach when at least one non-conformance was counted; without a left-crew
    // list, an empty one is passed.
    cover::WriteCoverVerdict(book, ctx.NcCount >= 1, ctx.RecordCounts,
                             ctx.leftCrew ? *ctx.leftCrew : QList<UnreadCrewFiles::LeftCrew>{});
    lib::GotoSheetStart(book, cover::kSheet);
}

void ClearErrorTable(ErrorTableContext& ctx) {
    sheet::Book& table = ctx.f1;
    table.SetSheet(kTableSheet);
    for (int i = 1; i <= ctx.ListedCrewCount; ++i) {
        const int b = BlockBase(i);
        ClearBlockHeaderCells(table, b);
        SetBlockTotal(table, kTableSheet, b, {});
        const int first = b + kFirstDayRow, last = b + kLastDayRow;
        // Days past the new month's end get an empty day number.
        NumberBlockDays(table, kTableSheet, b, shell::state().CurYear, shell::state().CurMonth);
        // Columns 7-13 and 37, where LayBlock puts its formulas, are not cleared, so they go on
        // marking once new days are copied in.
        table.ClearRange(first, col::Date, last, col::Rest7Days, 3);
        table.ClearRange(first, col::LongestMark, last, col::ThirdMark, 3);
        table.ClearRange(first, col::Exc24Mark, last, col::Opa90Mark, 3);
        table.ClearRange(first, col::FirstFlag, last, col::Opa90Rest, 3);
    }
    ctx.FocusRow = kFirstDayRow;
}

void ClearReportTable(ErrorTableContext& ctx) {
    sheet::Book& book = ctx.f4;
    book.SetSheet(kReportSheet);
    book.SetSheetSelected(kReportSheet, true);
    for (int i = 1; i <= ctx.ListedCrewCount; ++i) {
        const int b = BlockBase(i);
        ClearBlockHeaderCells(book, b);
        // The day numbers too: the table's own, of its month, are copied in.
        book.ClearRange(b + kFirstDayRow, col::DayNo, b + kLastDayRow, kReportLastCol, 3);
    }
}

void CopyTableToReport(ErrorTableContext& ctx) {
    ClearReportTable(ctx);
    const sheet::Book& table = ctx.f1;
    sheet::Book& book = ctx.f4;
    // Each listed crew member's 50 rows: rows 1-150 for three.
    const int rows = kBlockRows * ctx.ListedCrewCount;
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= kReportLastCol; ++c) {
            // Only values are copied. Types 1 and -1 become numbers rounded through float, and 2
            // and -2 become text; any other type is not written and keeps the cell
            // ClearReportTable emptied.
            const int type = table.TypeSRC(kTableSheet, r, c);
            if (type == 1 || type == -1)
                book.SetNumberSRC(kReportSheet, r, c,
                                  double(float(table.NumberSRC(kTableSheet, r, c))));
            else if (type == 2 || type == -2)
                book.SetTextSRC(kReportSheet, r, c, table.TextSRC(kTableSheet, r, c));
        }
    }
    for (int i = 1; i <= ctx.ListedCrewCount; ++i) {
        const int b = BlockBase(i),
                  type = table.TypeSRC(kTableSheet, b + kNcTotalRow, col::Opa90Mark);
        // A text total, the mark of a member not read, is right-aligned as in the table; a number
        // is centred.
        AlignBlockTotal(book, kReportSheet, b, type == 2 || type == -2);
        // The line of one not verified, whole on the page as in the table.
        FitWholeLine(book, kReportSheet, b + kUnreadRow, kUnreadCol, kReportLastCol);
    }
    lib::GotoSheetStart(book, cover::kSheet);
}

void SaveErrorsAsExcel(ErrorTableContext& ctx) {
    if (ctx.ErrorReportName.isEmpty())
        return;
    const shell::ProgramState& s = shell::state();
    // Written under exactly the name the question was asked about, dots in the tag included.
    const QString& name = ctx.ErrorReportName;
    sheet::Book& book = ctx.f4;
    // Print pages are the cover's, then one per block, from its first row to its total row.
    SetErrorReportPages(book, ctx.ListedCrewCount);
    lib::GotoSheetStart(book, cover::kSheet);
    try {
        book.Write(s.ExcelPath + name, sheet::kFileTypeExcel97);
    } catch (const sheet::Error&) {
        // A failed write ends the save without a message, before the Desktop copy.
        return;
    }
    if (ctx.sendToDesktop)
        WriteDesktopCopy(book, name);
}

void SaveErrorReport(ErrorTableContext& ctx) {
    if (!ctx.saveEnabled || ctx.ErrorReportName.isEmpty())
        return;
    if (!ctx.reportBookLoaded) {
        const shell::ProgramState& s = shell::state();
        lib::ShowMessage(QStringLiteral("The report template ") +
                         s.ProgramFiles[shell::kCrewErrXlTemplate] +
                         QStringLiteral(" is missing or damaged !!") + lib::kLineBreak +
                         QStringLiteral("Therefore the report can not be saved"));
        return;
    }
    const shell::ProgramState& s = shell::state();
    // Only an existing regular file prompts the question; declining ends the save with nothing
    // copied.
    if (lib::RegularFileAt(s.ExcelPath + ctx.ErrorReportName) &&
        !lib::AskProceed(QStringLiteral("File already exists !!") + lib::kLineBreak +
                         QStringLiteral("Do you want to replace it ?")))
        return;
    CopyTableToReport(ctx);
    SaveErrorsAsExcel(ctx);
}

} // namespace reports
