#pragma once

#include "reports/summaries/month_totals.h"

#include <vector>

namespace sheet {
class Book;
}

namespace reports::errsum {

// The monthly error summary's table (sheet 1 of the window's grid): one crew member a row from
// row 1, columns A-N shown (O a narrow spacer), P1 the crew count, Q, T, X and Y hidden data,
// and the count rows 109-110 that the result line reads.
constexpr int kCntRow = 109;
constexpr int kCountRow = 110;
constexpr int kLastGridRow = kCntRow - 1; // numbering stops before the count rows
constexpr int kRoom = 100;                // rows the count formulas cover
constexpr int kShownCols = 15;
constexpr int kLastResultCol = 14; // N
constexpr int kOpa90Col = 14;
constexpr int kRestHoursCol = 5; // E
constexpr int kWorkHoursCol = 8; // H

// 30 rows, or the number of calc files + 10 when there are 30 or more, never into the count rows.
int GridRowCount(int fileCount);

// The header grid's texts (rows 1-5, columns A-N).
void LayHeaderGrid(sheet::Book& header);
// The table's design copy: count rows, column widths, fonts, locked cells, the row arrow.
void LayTableDesign(sheet::Book& table);
// After the crew rows are in: reference numbers and grey lines on every grid row, and P1.
void FinishCrewTable(sheet::Book& table, int gridRows, const QString& listSep);

// The month-total columns and the table columns they go to; N only while OPA 90 is applied.
std::vector<TotalColumn> TotalColumns(bool opa90);
// The table columns of the breach counts (not the hours): F, G, I to M, and N while OPA 90 is
// applied.
std::vector<int> BreachCountColumns(bool opa90);
// Empties E to N of rows 1-101.
void ClearResults(sheet::Book& table);
// A110 and D110 above 0: some crew row shows a breach count.
bool ErrorsFound(const sheet::Book& table);
// True when each of the crewRows crew rows that CollectMonthTotals counted has no data or no
// records for the month.
bool NoDataInAnyRow(const UnreadCrewFiles::Counts& counts, int crewRows);

// Puts the row arrow (object 1, "--->") over column A of the row.
void PlaceArrow(sheet::Book& table, int row);

} // namespace reports::errsum
