#pragma once

#include "reports/month_records.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace sheet {
class Book;
}

// Columns of the department's crew list (one row per listed crew workbook, sorted by rank
// order) that the department reports read; the list's count is ListedCrewCount.
namespace reports::crewlist {

constexpr int kSheet = 1;
constexpr int LastName = 2;
constexpr int FirstName = 3;
constexpr int Rank = 4;
constexpr int FirstYear = 5;
constexpr int Watchkeeper = 9;
constexpr int FileTitle = 11;
constexpr int UnreadReason = 12; // why the workbook could not be read when the list was built
constexpr int Place = 13;        // where the workbook stood then (WorkbookPlace, as its number)

// Where the workbook of the crew member on row `row` stood when the list was built, from column
// col (an empty cell: a workbook read).
WorkbookPlace ListedPlace(const sheet::Book& list, int row, int col = Place);

// The calc file of listed crew member i: the calc folder, his file title and the calc
// extension.
QString CalcFilePath(const sheet::Book& list, int i);
// The calc files a walk of listed crew members 1..n reads, in its order: those the list found
// readable.
QStringList CalcFilesToRead(const sheet::Book& list, int n);

// Start refuses a department of more listed crew than the reports have room for: a message
// names the count and the room; true when they fit.
bool FitsReport(int listed, int room);

} // namespace reports::crewlist

namespace reports {

// A report's progress bar as its logic sees it (0-100; 100 hides it); may be left empty.
struct ProgressHook {
    std::function<void(int)> showProgress;
    void progress(int p) const {
        if (showProgress)
            showProgress(p);
    }
};

} // namespace reports
