#pragma once

#include "reports/summaries/month_totals.h"

namespace sheet {
class Book;
}

namespace reports::hrsum {

// The monthly hours summary's sheet: titles in rows 1-7, crew rows from row 8 (the design
// copy has 31, 8-38; a longer list gets more of the same), P1 the crew count, Q, T, X and Y
// hidden data; printed as A1:G42, or down to the last crew row of a longer list, on as many
// pages as it takes.
constexpr int kFirstCrewRow = 8;
constexpr int kDesignRows = 31;
constexpr int kRoom = 100; // the crew the register holds
constexpr int kLastCrewRow = kFirstCrewRow + kRoom - 1;
// Under the crew rows, lines naming crew (days aboard without records, taken to have left)
// down to this row at most.
constexpr int kLastNoteRow = kLastCrewRow + kRoom;
constexpr int kShownRows = 40;
constexpr int kShownCols = 7;
constexpr int kShipRow = 3, kShipCol = 2, kShipLastCol = 4;
constexpr int kResultCol = 5; // E: the work total, or what stands for the month's totals
inline const QString kPrintArea = QStringLiteral("Sheet1!$A$1:$G$42");

// The print area and the rows the window shows for a list of crewRows crew members and the
// lines under it down to lastNoteRow (0: none).
QString PrintArea(int crewRows, int lastNoteRow = 0);
int ShownRows(int crewRows, int lastNoteRow = 0);
// The lines under the crew rows, first..last, each in B:F taken as one cell, wrapping when
// longer, the row as tall as it needs: read whole in the window and on the page.
void FitNotes(sheet::Book& book, int first, int last);

// The design copy: texts, fonts, widths, heights, lines, locked cells, page set-up and the
// count in P1.
void LaySummaryDesign(sheet::Book& book);
// After the crew rows are in: A8:A38 numbered 1-31, or as many rows as crewRows laid out as the
// design's and numbered; P1 counting the crew rows.
void FinishCrewRows(sheet::Book& book, const QString& listSep, int crewRows);
// B2: " for MARCH  2020    ( Deck Department )".
void WriteSubtitle(sheet::Book& book, const QString& periodText);
// The ship (prefix and name) over the names' headings, B3:D3 taken as one cell, so that every
// printed page names it with the period's title rows; wrapped when longer.
void WriteShip(sheet::Book& book, const QString& ship);
// Work into E, rest into F.
std::vector<TotalColumn> TotalColumns();
// Empties the results of every crew row, the reasons' and the lines' wrapping with them.
void ClearResults(sheet::Book& book);
// A reason beside "UNREAD" wraps inside its column, and a result text too long for E over the
// empty F wraps inside E:F taken as one cell; the row as tall as it needs: printed, each reads
// whole within the page. Rows fitted by an earlier Start go back to one line first.
void FitReasons(sheet::Book& book, int crewRows, int reasonCol);
// Thin black lines over and under A8:G8.
void BorderHeaderRow(sheet::Book& book);

} // namespace reports::hrsum
