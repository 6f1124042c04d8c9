#pragma once

#include "reports/unread_crew_files.h"

#include "reports/department_list.h"
#include "sheet/book.h"

#include <QString>

namespace reports {

class NamedCrewFiles;

// What the department month workbook window holds apart from its widgets: the workbook being
// built, the reader of crew workbooks, the crew list and the results of the last Start.
struct MonthWorkbookContext : ProgressHook {
    MonthWorkbookContext(sheet::Book& workbook, sheet::Book& reader, sheet::Book& list)
        : f1(workbook), f2(reader), f3(list) {}

    sheet::Book& f1; // the month workbook shown
    sheet::Book& f2; // one crew workbook at a time
    sheet::Book& f3; // the department's crew list
    // Row i: the month's totals of crew member i's workbook, kept while it was read.
    sheet::Book monthRows;
    // The cells a Start's look at each crew workbook keeps; none: CellsTheMonthReads of the
    // month. A test may leave some out; they must outlive the reader's book.
    const sheet::CellsToKeep* cellsRead = nullptr;

    QString MonthBookFileName; // the Excel name made by the last Start
    int CoverVerdict = 0;      // above 0 when the last built month does not comply
    int NotComplyFlag = 0;
    int UnreadCount = 0; // listed crew members whose records the last Start could not read
    UnreadCrewFiles::Counts RecordCounts; // the same, by kind, and those taken to have left
    bool sendToDesktop = false;
    // What the window has named to the user since it opened (none: name every unread file).
    NamedCrewFiles* named = nullptr;
    // The crew taken to have left the ship in the month, named on the cover (none: nobody).
    const QList<UnreadCrewFiles::LeftCrew>* leftCrew = nullptr;
};

} // namespace reports
