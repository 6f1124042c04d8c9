#include "workhours/crew_work_book.h"

#include "lib/clock.h"
#include "lib/files.h"
#include "lib/messages.h"
#include "lib/notices.h"
#include "lib/paths.h"
#include "sheet/book.h"
#include "sheet/error.h"
#include "shell/holders.h"
#include "shell/program_files.h"
#include "shell/program_state.h"
#include "workhours/book_calendar.h"
#include "workhours/book_layout.h"

namespace workhours {

namespace {
constexpr int kBadFileName = 52;

enum class StepEnd { Done, Skipped, Left };

// Runs a step; on a failure asks the reporter and retries, goes on (Skipped) or stops (Left).
// A failure the reporter has no box for is shown with the file it concerns, so that a damaged
// book never passes unseen.
template <typename Step>
StepEnd RunStep(const ErrorReporter& reportError, const QString& fileName, Step step) {
    for (;;) {
        try {
            step();
            return StepEnd::Done;
        } catch (const sheet::Error& e) {
            const QString cannotOpen =
                QStringLiteral("The crew workbook \"%1\" cannot be opened.").arg(fileName) +
                lib::kLineBreak + e.message();
            // The program's own boxes name the book; a reporter of the caller's answers alone.
            const int answer = reportError ? reportError(e.number())
                                           : lib::ReportErrorAbout(e.number(), cannotOpen);
            if (answer == lib::kErrRetry)
                continue;
            if (answer == lib::kErrIgnore)
                return StepEnd::Skipped;
            if (answer == lib::kErrNoClass)
                lib::ShowMessage(cannotOpen + lib::kLineBreak + QStringLiteral("Error ") +
                                 QString::number(e.number()));
            return StepEnd::Left;
        }
    }
}
} // namespace

CrewBookOpen OpenCrewWorkBook(const QString& fileName, int firstYear,
                              const ErrorReporter& reportError, NotAFile notAFile) {
    if (!lib::IsPlainFileName(fileName)) {
        if (reportError)
            reportError(kBadFileName);
        else
            lib::ReportErrorAbout(kBadFileName, fileName);
        return CrewBookOpen::Failed;
    }
    shell::ProgramState& s = shell::state();
    const QString target = s.CalcPath + fileName;
    // Taken before anything is decided: a workbook made there while a new one is laid out is
    // then never taken for the new book's own, to be saved over.
    sheet::FileStamp found;
    found.Take(target);
    QString path = target;
    // Only a book of which nothing stands in the calc folder is new: one that is there but
    // cannot be read is reported below and never laid out afresh, to be saved over the stored one.
    const bool isNew =
        lib::NothingAt(path) || (notAFile == NotAFile::TakeAsMissing && !lib::RegularFileAt(path));
    if (isNew)
        path = s.FormsPath + s.ProgramFiles[shell::kWorkDatTemplate];

    sheet::Book staged;
    // Without the stored book or the template there is nothing to go on with.
    if (RunStep(reportError, fileName, [&] { staged.Read(path); }) != StepEnd::Done)
        return CrewBookOpen::Failed;
    if (isNew) {
        if (RunStep(reportError, fileName, [&] { BuildWorkBookCalendar(staged, firstYear); }) ==
            StepEnd::Left)
            return CrewBookOpen::Failed;
        if (RunStep(reportError, fileName, [&] {
                staged.SetNumberSRC(kSheet, 1, col::BookFirstYear, firstYear);
            }) == StepEnd::Left)
            return CrewBookOpen::Failed;
        s.CurYear = lib::Today().year();
    }
    sheet::Book& workBook = shell::WorkBook();
    workBook.swapContents(staged);
    // A book laid out new is named after the file it is to be saved as, stamped as it was found
    // (absent): a workbook that appears there since (a restore) is read again, never saved over.
    if (isNew)
        workBook.SetFileName(target, found);
    else
        workBook.SetFileName(target);
    return isNew ? CrewBookOpen::New : CrewBookOpen::Existing;
}

} // namespace workhours
