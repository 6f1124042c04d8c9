#pragma once

#include "reports/unread_crew_files.h"

#include "reports/department_list.h"
#include "sheet/book.h"
#include "sheet/cells_to_keep.h"

#include <QString>
#include <QStringList>

namespace reports {

class NamedCrewFiles;

// What the non-conformance window holds apart from its widgets: the table, the reader of crew
// workbooks, the crew list, the report book and the results of the last Start.
struct ErrorTableContext : ProgressHook {
    ErrorTableContext(sheet::Book& table, sheet::Book& reader, sheet::Book& list)
        : f1(table), f2(reader), f3(list) {}

    sheet::Book& f1; // the table shown
    sheet::Book& f2; // one crew workbook at a time
    sheet::Book& f3; // the department's crew list
    sheet::Book f4;  // the report book: cover and the table's copy

    int ListedCrewCount = 0;
    int NcCount = 0;
    int UnreadCount = 0; // listed crew members whose records the last Start could not read
    UnreadCrewFiles::Counts RecordCounts; // the same, by kind, and those taken to have left
    QString ErrorReportName;              // the Excel name made by the last Start
    int CrewFirstYear = 0, CrewLastYear = 0;
    int FocusRow = 5;

    bool reportBookLoaded = false; // the report template was read
    // Save and the Desktop box: on after a Start, off after a change of period, so that an
    // emptied table is never saved under the last Start's name and verdict.
    bool saveEnabled = false;
    bool sendToDesktop = false;
    // What the window has named to the user since it opened (none: name every unread file).
    NamedCrewFiles* named = nullptr;
    // The crew taken to have left the ship in the month, named on the cover (none: nobody).
    const QList<UnreadCrewFiles::LeftCrew>* leftCrew = nullptr;
    // The cells a Start's look at each crew workbook keeps; none: CellsTheMonthReads of the
    // month. A test may leave some out; they must outlive the reader's book.
    const sheet::CellsToKeep* cellsRead = nullptr;
};

} // namespace reports
