/*
 * Takes a crew entry out of the table and deletes its workbook. DeleteCrewRow lifts sheet
 * protection only around the delete and marks the data changed. CrewRowFileName reads the row's
 * last name and crew id, so it must be called before that row is deleted. RemoveCrewFile turns a
 * sheet::Error from the file guard into a result instead of letting it through.
 */
#include "crew/rebuild/crew_table_delete.h"

#include "crew/rebuild/crew_table_grid.h"
#include "crew/rebuild/crew_table_layout.h"
#include "sheet/book.h"
#include "sheet/error.h"
#include "sheet/file_guard.h"
#include "shell/file_names.h"
#include "shell/program_state.h"

#include <QFile>
#include <QFileInfo>

namespace crew::table {
namespace {

// Columns that move up with an entry of rows 1 and 2.
constexpr std::pair<int, int> kRowBlocks[] = {{1, 13}, {16, 19}, {27, 36}};

} // namespace

void DeleteCrewRow(sheet::Book& grid, int row, int gridMaxRow) {
    grid.SetSheet(Sheet);
    grid.SetEnableProtection(false);
    // The column blocks skip 14 and 15, so row 1's Count label and row count stay where they are.
    if (row == 1 || row == 2) {
        for (const auto& [first, last] : kRowBlocks)
            grid.DeleteRange(row, first, row, last, 2);
    } else {
        grid.DeleteRange(row, 1, row, sheet::kMaxCols, 3);
    }
    shell::state().DataChanged = 1;
    grid.SetEnableProtection(true);
    // Reapplies the row limit once the cells have moved, so the reachable rows stay at gridMaxRow.
    SetGridRows(grid, gridMaxRow);
}

QString CrewRowFileName(const sheet::Book& grid, int row) {
    const QString lastName = grid.TextSRC(Sheet, row, col::LastName);
    if (lastName.isEmpty())
        return QString();
    return shell::MakeCrewCalcFileName(lastName, grid.TextSRC(Sheet, row, col::CrewIdText));
}

FileRemoval RemoveCrewFile(const QString& path, QString* why) {
    const QFileInfo info(path);
    // exists() follows a link, so a dangling link reads as absent; the isSymLink test lets it
    // still be removed.
    if (!info.exists() && !info.isSymLink())
        return FileRemoval::Missing;
    // A folder of that name is reported as Failed and never removed.
    if (info.isDir())
        return FileRemoval::Failed;
    try {
        sheet::removeFileGuarded(path);
        return FileRemoval::Removed;
    } catch (const sheet::Error& error) {
        if (why)
            *why = error.message();
        return FileRemoval::Failed;
    }
}

} // namespace crew::table
