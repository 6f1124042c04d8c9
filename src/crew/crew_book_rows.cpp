/*
 * Readies the crew register sheet for a new crew list: it switches to the register's sheet, clears
 * the crew area, then formats each crew row and writes its formulas. The caller's sheet and active
 * cell are restored at the end.
 */
#include "crew/crew_book_rows.h"

#include "sheet/book.h"
#include "shell/crew_register_layout.h"

#include <algorithm>

namespace crew {

using namespace shell;

void PrepareCrewBook(sheet::Book& book, int crewRows, SignOnSerialFormat serialFormat) {
    const int sheetNo = crewreg::Sheet;
    const int oldSheet = book.Sheet();
    book.SetSheet(sheetNo);
    int activeRow = 1, activeCol = 1;
    // The active cell is saved because SetActiveCell below aims SetNumberFormat at each key cell.
    book.GetActiveCell(activeRow, activeCol);
    const int usedRows = int(book.sheetData(sheetNo).rows.size());
    // Clearing runs to the further of the fixed area end and the used rows; for example, 1200 used
    // rows clears down to 1200.
    const int lastCleared = std::max(crewreg::LastCrewAreaRow, usedRows);
    book.ClearRange(crewreg::FirstCrewRow, 1, lastCleared, crewcol::LastCleared, 3);
    // crewRows 0 gives a lastRow above FirstCrewRow, so no row is formatted.
    const int lastRow = crewreg::FirstCrewRow + crewRows - 1;
    const QChar listSep = book.locale().listSeparator;
    for (int row = crewreg::FirstCrewRow; row <= lastRow; ++row) {
        book.SetActiveCell(row, crewcol::CrewIdKey);
        book.SetNumberFormat(crewreg::KeyNumberFormat());
        if (serialFormat == SignOnSerialFormat::Set) {
            book.SetActiveCell(row, crewcol::SignOnSerial);
            book.SetNumberFormat(crewreg::KeyNumberFormat());
        }
        WriteCrewRowFormulas(book, sheetNo, row, listSep);
    }
    book.SetActiveCell(activeRow, activeCol);
    book.SetSheet(oldSheet);
}

} // namespace crew
