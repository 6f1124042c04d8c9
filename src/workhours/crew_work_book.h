#pragma once

#include "lib/error_reporter.h"

#include <QString>

#include <functional>

namespace sheet {
class Book;
}

namespace workhours {

// Takes a run-time error number and answers what to do next: 4 retry the step, 5 go on
// with the next step, anything else leave.
using ErrorReporter = std::function<int(int errorNumber)>;

// Where crew workbooks and their template live. calcPath ends in a separator.
struct CrewBookPlaces {
    QString calcPath;
    QString templatePath; // the empty crew workbook in the program's forms folder
};

// Opens a crew member's workbook into workBook. A missing file starts from the template with
// the three-year calendar from firstYear and that year in R1C67, and sets curYear to this
// year; the new book exists only in memory until it is saved. Returns true for a new book.
// A file name that is not a plain name inside the calc folder is refused with error 52.
bool OpenCrewWorkBook(sheet::Book& workBook, const CrewBookPlaces& places, const QString& fileName,
                      int firstYear, int& curYear,
                      const ErrorReporter& reportError = ErrorReporter(lib::ReportError));

// True when the name names a file inside its folder: no separators, not "." or "..".
bool IsPlainFileName(const QString& name);

} // namespace workhours
