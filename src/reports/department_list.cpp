/*
 * Reads the department's crew list book (sheet kSheet) for the reports. It turns a listed row into
 * the path of that member's calc file and maps the row's stored place number to a WorkbookPlace.
 * It collects the paths of the rows whose workbook was read, and checks the listed count against
 * the reports' room, showing the crew box when it is over.
 */
#include "reports/department_list.h"

#include "reports/frame/frame_logic.h"
#include "sheet/book.h"
#include "shell/program_state.h"

namespace reports::crewlist {

QString CalcFilePath(const sheet::Book& list, int i) {
    const shell::ProgramState& s = shell::state();
    // No separator is added between the calc folder and the file title, so CalcPath has to carry
    // its own trailing one.
    return s.CalcPath + list.TextSRC(kSheet, i, FileTitle) + QLatin1Char('.') + s.CalcFileExt;
}

WorkbookPlace ListedPlace(const sheet::Book& list, int row, int col) {
    // The cell's number is truncated to an int; any value other than the three named places counts
    // as a read workbook.
    switch (int(list.NumberSRC(kSheet, row, col))) {
    case int(WorkbookPlace::NoWorkbook):
        return WorkbookPlace::NoWorkbook;
    case int(WorkbookPlace::NotAFile):
        return WorkbookPlace::NotAFile;
    case int(WorkbookPlace::Unreadable):
        return WorkbookPlace::Unreadable;
    default:
        return WorkbookPlace::Workbook;
    }
}

QStringList CalcFilesToRead(const sheet::Book& list, int n) {
    QStringList paths;
    // Rows run 1..n inclusive, so an n of 0 or less gives an empty list.
    for (int i = 1; i <= n; ++i)
        if (ListedPlace(list, i) == WorkbookPlace::Workbook)
            paths.append(CalcFilePath(list, i));
    return paths;
}

bool FitsReport(int listed, int room) {
    // Equality fits: 100 listed with room 100 passes, while 101 shows the box and gives false.
    if (listed <= room)
        return true;
    ShowTooManyCrew(listed, room);
    return false;
}

} // namespace reports::crewlist
