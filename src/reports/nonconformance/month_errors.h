#pragma once

#include <QString>

namespace sheet {
class Book;
} // namespace sheet

namespace reports {

struct ErrorTableContext;

// The hours as a mark: "0.0" with the locale's decimal separator, followed by " N/C" when
// the value does not conform.
QString MarkText(double hours, bool nonConforming);

// Empties the day results of crew block i (block rows 12-42; columns 2-6, 14-16 and 18-36).
void ClearBlockDays(sheet::Book& table, int i);

// Copies the chosen month's stored day results of the crew workbook in ctx.f2 into block i of
// the table, writes the N/C marks and adds the block's N/C total to ctx.NcCount. The caller
// has set ctx.CrewFirstYear and ctx.CrewLastYear. A failure ends this crew member's copy
// silently.
void CopyMonthErrors(ErrorTableContext& ctx, int year, int month, int i);

} // namespace reports
