#include "reports/unread_crew_files.h"

#include "lib/error_reporter.h"
#include "lib/messages.h"
#include "lib/notices.h"
#include "lib/paths.h"
#include "sheet/error.h"

namespace reports {

void UnreadCrewFiles::note(const QString& path, const QString& why) {
    if (paths_.contains(path))
        return;
    paths_.insert(path);
    const int slash =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    lines_.append(QStringLiteral("   ") + path.mid(slash + 1) + QStringLiteral("  -  ") + why);
}

void UnreadCrewFiles::noteMissing(const QString& path) {
    note(path, QStringLiteral("File not found"));
}

void UnreadCrewFiles::noteUnreadable(const QString& path, const sheet::Error& error) {
    QString why = error.message();
    if (why.isEmpty())
        why = lib::ErrorDescription(error.number());
    note(path, QStringLiteral("can not be read (") + why + QLatin1Char(')'));
}

QString UnreadCrewFiles::text() const {
    if (lines_.isEmpty())
        return {};
    return QStringLiteral("Crew File(s) not read !!") + lib::kLineBreak + lib::kLineBreak +
           lines_.join(lib::kLineBreak) + lib::kLineBreak + lib::kLineBreak +
           QStringLiteral("Their records in this report hold NO DATA");
}

void UnreadCrewFiles::tell() const {
    if (!lines_.isEmpty())
        lib::ShowMessage(text());
}

void TellBuildError(const sheet::Error& error) {
    if (lib::ReportError(error.number()) == lib::kErrNoClass)
        lib::ShowMessage(error.message() + lib::kLineBreak + QStringLiteral("Error ") +
                         QString::number(error.number()));
}

} // namespace reports
