#include "workhours/crew_work_book.h"

#include "lib/files.h"
#include "sheet/book.h"
#include "sheet/error.h"
#include "workhours/book_calendar.h"
#include "workhours/book_layout.h"

#include <QDate>

namespace workhours {

namespace {
constexpr int kBadFileName = 52;

// Runs a step; on a failure asks the reporter and retries, goes on, or stops (false).
template <typename Step> bool RunStep(const ErrorReporter& reportError, Step step) {
    for (;;) {
        try {
            step();
            return true;
        } catch (const sheet::Error& e) {
            const int answer = reportError ? reportError(e.number()) : 0;
            if (answer == lib::kErrRetry)
                continue;
            return answer == lib::kErrIgnore;
        }
    }
}
} // namespace

bool IsPlainFileName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QChar(0));
}

bool OpenCrewWorkBook(sheet::Book& workBook, const CrewBookPlaces& places, const QString& fileName,
                      int firstYear, int& curYear, const ErrorReporter& reportError) {
    if (!IsPlainFileName(fileName)) {
        if (reportError)
            reportError(kBadFileName);
        return false;
    }
    QString path = places.calcPath + fileName;
    const bool isNew = !lib::FileExists(path);
    if (isNew) {
        curYear = QDate::currentDate().year();
        path = places.templatePath;
    }
    if (!RunStep(reportError, [&] {
            workBook.Read(path);
            workBook.SetFileName(path);
        }))
        return isNew;
    if (!isNew)
        return false;
    if (!RunStep(reportError, [&] { BuildWorkBookCalendar(workBook, firstYear); }))
        return true;
    RunStep(reportError, [&] { workBook.SetNumberSRC(kSheet, 1, col::BookFirstYear, firstYear); });
    return true;
}

} // namespace workhours
