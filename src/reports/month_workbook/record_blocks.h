#pragma once

namespace reports {

struct MonthWorkbookContext;

// Reads the month workbook template into ctx.f1 and prepares it: the cover cleared with its
// company and department, and every block's IMO alignment, hour numbers and company name.
// False when the template could not be read.
bool LoadMonthWorkbook(MonthWorkbookContext& ctx);

// Empty the header cells or the day grid of block k on the current sheet.
void ClearRecordHeader(MonthWorkbookContext& ctx, int k);
void ClearRecordGrid(MonthWorkbookContext& ctx, int k);
// Copies the chosen month of the crew workbook in ctx.f2 (first year y0) into crew member i's
// block.
void CopyMonthToRecord(MonthWorkbookContext& ctx, int i, int y0);

// The Start button: a record block per listed crew member, the summary, the cover and the
// Excel name; a list longer than the template's 31 blocks gets more of them. A department of
// more listed crew members than the register holds (100) is refused with a message,
// changing nothing; files missing or unreadable are named in one message. Returns whether the
// workbook was built.
bool StartCrewRecords(MonthWorkbookContext& ctx);

// The Save button: asks before replacing the file of the Excel folder, then writes the
// workbook there (and to the Desktop when asked). Nothing before a Start.
void SaveMonthWorkbook(MonthWorkbookContext& ctx);
// Writes the workbook under the last Start's name; failures end it without a word.
void WriteExcelFile(MonthWorkbookContext& ctx);

} // namespace reports
