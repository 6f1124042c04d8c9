#pragma once

#include "lib/error_reporter.h"

#include <QString>

#include <functional>

namespace workhours {

// Takes a run-time error number and answers what to do next: 4 retry the step, 5 go on
// with the next step, anything else leave.
using ErrorReporter = std::function<int(int errorNumber)>;

// Opens a crew member's workbook from the calc folder into the program's WorkBook holder. A
// missing file starts from the empty crew workbook of the forms folder with the three-year
// calendar from firstYear and that year in R1C67, and makes this year the current one (CurYear);
// the new book exists only in memory until it is saved. Returns true for a new book. A file
// name that is not a plain name inside the calc folder is refused with error 52.
bool OpenCrewWorkBook(const QString& fileName, int firstYear,
                      const ErrorReporter& reportError = ErrorReporter(lib::ReportError));

// True when the name names a file inside its folder: no separators, not "." or "..".
bool IsPlainFileName(const QString& name);

} // namespace workhours
