#pragma once

namespace reports {

struct MonthWorkbookContext;
class UnreadCrewFiles;

// Empties the cover's ship and period cells and leaves sheet 2 current.
void ClearReportCover(MonthWorkbookContext& ctx);
// IMO alignment and hour numbers of blocks 1 to count (or first to last) of a sheet.
void FixBlockHourRows(MonthWorkbookContext& ctx, int sheet, int count);
void FixBlockHourRows(MonthWorkbookContext& ctx, int sheet, int first, int last);
// The company name in blocks 1 to count (or first to last) of a sheet.
void WriteBlockCompanyName(MonthWorkbookContext& ctx, int sheet, int count);
void WriteBlockCompanyName(MonthWorkbookContext& ctx, int sheet, int first, int last);

// Empties the summary rows of every crew member the report holds and the summary's spare
// cells.
void ClearMonthSummary(MonthWorkbookContext& ctx);
// Deletes the record blocks that no crew member of n uses (on a sheet without one, the first
// form stays, emptied).
void TrimRecordBlocks(MonthWorkbookContext& ctx, int n);
// Deletes everything below block k of a sheet.
void DeleteSurplusBlocks(MonthWorkbookContext& ctx, int sheet, int k);

// Keeps the month's totals of crew member i's workbook, read into ctx.f2 for his record, so
// that the summary need not read it again.
void KeepMonthRow(MonthWorkbookContext& ctx, int i);
// Fills the summary from each listed crew member's month totals and sets NotComplyFlag. A
// member whose file is missing or unreadable, or whose book does not cover the chosen year,
// gets "NO DATA" and never changes the verdict; the others follow him.
void FillMonthSummary(MonthWorkbookContext& ctx, UnreadCrewFiles& unread);
// The cover: ship, period and the verdict of the summary.
void FillMonthReportCover(MonthWorkbookContext& ctx);

} // namespace reports
