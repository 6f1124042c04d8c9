#pragma once

#include <QString>

namespace sheet {
class Book;
}

namespace workhours {

// The layout every work/rest book and grid shares: headings, widths, the year marks and the
// month totals on each month's first row.
void LayDayGrid(sheet::Book& book);

// The month totals formulas of the block starting at row first, by column.
QString MonthTotalFormula(int column, int first);
// The per-day OPA 90 breach mark that the month's count adds up.
QString Opa90BreachFormula(int row);

} // namespace workhours
