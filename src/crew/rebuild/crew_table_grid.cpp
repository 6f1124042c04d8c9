/*
 * Lays out, sizes, clears and fills formulas in the crew table's grid book. SetupCrewGrid writes
 * the row-count formula that CrewTableRowCount later reads, so counts mean something only after
 * setup. SetGridRows is the one place the row limit is applied; rebuild and delete call it again
 * after they change rows. The two clear functions differ in columns: ClearCrewGrid spares 9 and
 * 13, while ClearCrewEntries takes 1 to 13.
 */
#include "crew/rebuild/crew_table_grid.h"

#include "crew/rebuild/crew_table_layout.h"
#include "lib/sheet_view.h"
#include "sheet/book.h"
#include "sheet/view/sheet_geometry.h"
#include "shell/whole_number.h"

#include <algorithm>
#include <cmath>

namespace crew::table {
namespace {

// The table's characters are those of its small font, 5 pixels wide, so that the columns
// stand under the headings above the grid; the grid counts widths in its own wider digit.
constexpr double kTableCharPixels = 5.0;

// Converts characters to the grid's width units. For example, 40 characters with a 7-pixel digit
// give 40 × 256 × 5 / 7 ≈ 7314.
int tableWidth(int chars) {
    return int(std::lround(chars * 256 * kTableCharPixels / sheet::SheetGeometry::digitWidth()));
}

} // namespace

// For example, 99 crew give 101 rows, 100 give 150 and 250 give 300.
int GridMaxRowFor(int registerCount) {
    return registerCount >= 100 ? registerCount + 50 : kBaseRows;
}

void SetupCrewGrid(sheet::Book& grid, int gridMaxRow) {
    lib::SetupSheetView(grid, Sheet);
    grid.SetEnableProtection(true);
    sheet::ViewOptions view = grid.view();
    view.showRowHeading = true;
    view.mousePointer = 0;
    view.viewScale = 100;
    grid.setViewOptions(view);

    grid.SetTextSRC(Sheet, 1, col::CountLabel, QStringLiteral("Count"));
    // Counts the non-empty last names in rows 1 to 3000; the IF shows a blank instead of 0 for an
    // empty table.
    const QString counted = QStringLiteral("COUNTA($A$1:$A$%1)").arg(kLastCountedRow);
    grid.SetFormulaSRC(Sheet, 1, col::RowCount, QStringLiteral("IF(%1>0,%1,\"\")").arg(counted));
    for (int c = 0; c < int(std::size(kShownWidths)); ++c)
        grid.SetColumnWidthOf(c + 1, tableWidth(kShownWidths[c]));
    // Set in raw units rather than through tableWidth, which leaves column 9 too narrow to read.
    grid.SetColumnWidthOf(col::CrewId, kCrewIdWidth);
    grid.SetSelection(1, col::LastName, sheet::kMaxRows, col::LastShown);
    grid.SetFontSize(kTableFontSize);

    grid.SetMinRow(1);
    grid.SetMinCol(1);
    // Columns beyond 9, which hold the keys, the count and the formulas, are out of the user's
    // reach.
    grid.SetMaxCol(col::LastShown);
    SetGridRows(grid, gridMaxRow);
    grid.SetTopRow(1);
    grid.SetActiveCell(1, 1);
}

void SetGridRows(sheet::Book& grid, int gridMaxRow) {
    grid.SetMaxRow(gridMaxRow);
}

int CrewTableRowCount(const sheet::Book& grid) {
    // Negative results become 0, so loops running from 1 to the count then do nothing.
    return std::max(0, shell::WholeNumber(grid.NumberSRC(Sheet, 1, col::RowCount)));
}

void ClearCrewGrid(sheet::Book& grid, int gridMaxRow) {
    grid.SetSheet(Sheet);
    grid.ClearRange(1, col::LastName, gridMaxRow, col::TypedData, 3);
    grid.ClearRange(1, col::RankOrder, gridMaxRow, col::CrewIdKey, 3);
    grid.ClearRange(1, col::LoadCleared, gridMaxRow, col::LoadCleared, 3);
}

void ClearCrewEntries(sheet::Book& grid, int gridMaxRow) {
    grid.SetSheet(Sheet);
    grid.ClearRange(1, col::LastName, gridMaxRow, col::LastEntry, 3);
}

void WriteCompletenessFormulas(sheet::Book& grid, int firstRow, int lastRow, QChar listSep) {
    const QString sep(listSep);
    for (int r = firstRow; r <= lastRow; ++r) {
        const QString row = QString::number(r);
        // For row 4 with ";" this gives IF(COUNTA($A4:$C4;$F4)>3;1;""), so all four counted cells
        // must be filled. The local form needs the locale's list separator, hence listSep.
        grid.SetFormulaLocalSRC(Sheet, r, col::Complete,
                                QStringLiteral("IF(COUNTA($A") + row + QStringLiteral(":$C") + row +
                                    sep + QStringLiteral("$F") + row + QStringLiteral(")>3") + sep +
                                    QStringLiteral("1") + sep + QStringLiteral("\"\")"));
    }
}

} // namespace crew::table
