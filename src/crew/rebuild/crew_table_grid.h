#pragma once

#include <QChar>

namespace sheet {
class Book;
}

namespace crew::table {

// Last table row for a register of registerCount crew: the base rows, or the count and 50
// spare rows for a register of 100 or more.
int GridMaxRowFor(int registerCount);

// Lays the crew table out in its grid book: headings off with row numbers shown, rows 1 to
// gridMaxRow and columns 1 to 9 reachable, the shown widths, every cell locked under
// protection, and the row count in (1, 15) with its label.
void SetupCrewGrid(sheet::Book& grid, int gridMaxRow);
// Lets the grid reach rows 1 to gridMaxRow.
void SetGridRows(sheet::Book& grid, int gridMaxRow);

// Filled rows of the table: its row count cell as a whole number, 0 when empty.
int CrewTableRowCount(const sheet::Book& grid);

// Empties the values of the columns the user clears (1-8, 10-12 and 25) in rows 1 to
// gridMaxRow; formats stay.
void ClearCrewGrid(sheet::Book& grid, int gridMaxRow);
// Empties every entry column (1-13) in rows 1 to gridMaxRow, so that a rebuild starts clean.
void ClearCrewEntries(sheet::Book& grid, int gridMaxRow);

// Puts the completeness formula into column 16 of rows firstRow to lastRow: 1 when last name,
// first name, rank and sign-on date are all filled, else empty.
void WriteCompletenessFormulas(sheet::Book& grid, int firstRow, int lastRow, QChar listSep);

} // namespace crew::table
