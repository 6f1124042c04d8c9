#pragma once

#include "lib/error_reporter.h"

#include <QString>

#include <functional>

namespace workhours {

// Takes a run-time error number and answers what to do next: 4 retry the step, 5 go on
// with the next step, anything else leave.
using ErrorReporter = std::function<int(int errorNumber)>;

// How opening a crew member's workbook ended.
enum class CrewBookOpen {
    Existing, // the stored file was read
    New,      // no file yet: a new book was laid out from the template, in memory only
    Failed,   // nothing was opened; WorkBook holds what it held before and the user was told
};

// Opens a crew member's workbook from the calc folder into the program's WorkBook holder. A
// file of which nothing stands in the calc folder starts from the empty crew workbook of the forms
// folder with the three-year calendar from firstYear and that year in R1C67, and makes this year
// the current one (CurYear); the new book exists only in memory until it is saved. The book is
// built aside and takes WorkBook's place only once whole, so a failure leaves WorkBook and CurYear
// as they were. Anything else in the book's place (a file that cannot be read, a link that leads
// nowhere, a folder, a pipe) is a failure, never a new book. A failed step goes to reportError
// (Retry repeats it, Ignore goes on where there is a next step); without one, the program's error
// box says which book cannot be opened and why. A failure no box is shown for (a damaged file) is
// shown as a message that names the file. A file name that is not a plain name inside the calc
// folder is refused with error 52.
//
// A window that only shows the book and never saves it may take a folder, a pipe or a link
// leading nowhere in the book's place as no book at all (TakeAsMissing): the crew member then
// shows as one without records.
enum class NotAFile { Refuse, TakeAsMissing };
CrewBookOpen OpenCrewWorkBook(const QString& fileName, int firstYear,
                              const ErrorReporter& reportError = ErrorReporter(),
                              NotAFile notAFile = NotAFile::Refuse);

} // namespace workhours
