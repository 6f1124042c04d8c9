#pragma once

#include <QString>

namespace reports {

struct ErrorTableContext;

// Reads the report template into ctx.f4; a missing or unreadable one leaves the window usable
// with Save refused.
void LoadReportTemplate(ErrorTableContext& ctx);

// The cover of the report book: department, ship, month and the verdict of ctx.NcCount.
void FillErrorReportCover(ErrorTableContext& ctx);

// Empties the crew blocks of the table (after a change of period).
void ClearErrorTable(ErrorTableContext& ctx);
// Empties the crew blocks of the report book's table sheet.
void ClearReportTable(ErrorTableContext& ctx);
// Copies columns 1-20 of the table's used blocks into the report book.
void CopyTableToReport(ErrorTableContext& ctx);
// Writes the report book as Excel 97 under ctx.ErrorReportName into the Excel folder, and to
// the Desktop when asked. A failed write ends it without a word.
void SaveErrorsAsExcel(ErrorTableContext& ctx);

// The Save button: asks before replacing the file in the Excel folder, copies the table and
// writes. Nothing before a Start; refused with a message when the report template is missing.
void SaveErrorReport(ErrorTableContext& ctx);

} // namespace reports
