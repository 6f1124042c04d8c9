#pragma once

#include "reports/summaries/month_totals.h"

namespace sheet {
class Book;
}

namespace reports::hrsum {

// The monthly hours summary's sheet: titles in rows 1-7, 31 crew rows 8-38, P1 the crew count,
// Q, T, X and Y hidden data; printed as A1:G42.
constexpr int kFirstCrewRow = 8;
constexpr int kRoom = 31;
constexpr int kLastCrewRow = kFirstCrewRow + kRoom - 1;
constexpr int kShownRows = 40;
constexpr int kShownCols = 7;
inline const QString kPrintArea = QStringLiteral("Sheet1!$A$1:$G$42");

// The design copy: texts, fonts, widths, heights, lines, locked cells, page set-up and the
// count in P1.
void LaySummaryDesign(sheet::Book& book);
// After the crew rows are in: A8:A38 numbered 1-31 and P1 counting Q8:Q38.
void FinishCrewRows(sheet::Book& book, const QString& listSep);
// B2: " for MARCH  2020    ( Deck Department )".
void WriteSubtitle(sheet::Book& book, const QString& periodText);
// Work into E, rest into F.
std::vector<TotalColumn> TotalColumns();
// Empties E8:N38.
void ClearResults(sheet::Book& book);
// Thin black lines over and under A8:G8.
void BorderHeaderRow(sheet::Book& book);

} // namespace reports::hrsum
