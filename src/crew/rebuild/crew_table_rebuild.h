#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

namespace sheet {
class Book;
}

namespace crew::table {

// The department's calc files are found by name: the regular files of the calc folder with the
// ship's calc extension, in name order.
QStringList ListCalcFiles(const QString& calcPath, const QString& calcFileExt);
// "_Dk_" for the deck department (0 and below), "_Eng_" otherwise.
QString DepartmentTag(int dept);
// Whether the file name before its first "." holds the tag (letter case counts).
bool BelongsToDepartment(const QString& fileName, const QString& tag);
// How far the progress bar moves per listed file: 100 / count to 3 decimals, or 10 when that
// is below 1.
float ProgressStep(int fileCount);

// Fills table row `row` from the register data in the header rows of a crew workbook. Texts
// are taken as text (a number by its digits, so that a book or crew id number keeps them);
// the rank order is a whole number; an empty header cell leaves its table cell alone.
void FillRowFromHeader(const sheet::Book& crewBook, sheet::Book& grid, int row);

enum class RebuildEnd {
    Complete,     // every department file was taken or reported
    TooManyFiles, // the listing was refused; the table is untouched
    Ended,        // the user ended it after an error; the table holds only part of the crew
};

struct RebuildResult {
    RebuildEnd end = RebuildEnd::Complete;
    int rows = 0;        // table rows filled
    QStringList leftOut; // department files that could not be read, by name
    // The files read into the rows, under the workbook name each row leads to (its last name
    // and crew id); two alike headers in two files put both files under one name.
    QHash<QString, QStringList> filesOfRowName;
};

// What the rebuild asks of its window while it works.
struct RebuildHooks {
    std::function<void(int value)> progress;     // the status progress (100 hides it)
    std::function<void(bool waiting)> hourglass; // the wait pointer on or off
};

// Builds the crew table from the department's crew workbooks in calcPath, reading each into
// reader in turn. The table's entry columns are emptied first and the table grows to the
// department's file count (gridMaxRow is raised, never lowered). A file that cannot be read
// is left out: file errors offer Abort / Retry / Ignore, a damaged file is named at the end.
// Ends with the rows sorted by rank order and crew id.
RebuildResult RebuildCrewTable(sheet::Book& grid, sheet::Book& reader, const QString& calcPath,
                               const QStringList& files, int dept, int& gridMaxRow,
                               const RebuildHooks& hooks = {});

// Tests: reading the file of that name raises the error number the next `times` times.
void SetReadFailureForTests(const QString& fileName, int errorNumber, int times);

} // namespace crew::table
