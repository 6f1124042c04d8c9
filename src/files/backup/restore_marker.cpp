#include "files/backup/restore_marker.h"

#include "lib/files.h"
#include "lib/paths.h"
#include "sheet/atomic_file.h"
#include "sheet/error.h"
#include "shell/restore_recovery.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <unistd.h>

namespace files {
namespace {

const QString kZipFolder = QStringLiteral("ZipFiles/");
constexpr qint64 kMarkerLimit = 64 * 1024;

// The lines of the file, each a key, "=" and a value; the first tells a person what it is.
const QString kHeading = QStringLiteral(
    "A restore of crew files was under way. The program finishes it at its next start.");

bool isArchiveName(const QString& relative) {
    return relative.startsWith(kZipFolder) && lib::IsPlainFileName(relative.mid(kZipFolder.size()));
}

} // namespace

QString RestoreMarkerPath(const DeptFiles& dept) {
    return dept.dataPath + QString::fromUtf16(shell::kRestoreMarkerName);
}

QString RestoreUnsettledText(const DeptFiles&) {
    return QStringLiteral("An interrupted restore is still to be settled (Data/%1 names its "
                          "Zipped Files): the crew files in place may be a mix of the files from "
                          "before it and restored ones. Restore either Zipped File it names to "
                          "settle it.")
        .arg(QString::fromUtf16(shell::kRestoreMarkerName));
}

void WriteRestoreMarker(const QString& path, const RestoreMarker& marker) {
    QString text = kHeading + QLatin1Char('\n');
    const auto line = [&text](const char* key, const QString& value) {
        text += QLatin1String(key) + QLatin1Char('=') + value + QLatin1Char('\n');
    };
    line("archive", marker.archive);
    line("before", marker.before);
    line("department", marker.deptCode);
    line("extension", marker.calcFileExt);
    line("ranks", marker.crewRanksFileName);
    line("register", marker.crewFileName);
    sheet::writeFileAtomically(path, text.toUtf8());
    if (!lib::SyncFolder(QFileInfo(path).path()))
        throw sheet::systemError(errno, QStringLiteral("Cannot write %1").arg(path));
}

std::optional<RestoreMarker> ReadRestoreMarker(const QString& path) {
    // Only the file itself, never where a link in its place leads.
    if (!lib::IsRegularFile(path) || QFileInfo(path).size() > kMarkerLimit)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    RestoreMarker marker;
    for (const QString& line :
         QString::fromUtf8(file.read(kMarkerLimit)).split(QLatin1Char('\n'))) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = line.left(eq);
        const QString value = line.mid(eq + 1);
        if (key == QLatin1String("archive"))
            marker.archive = value;
        else if (key == QLatin1String("before"))
            marker.before = value;
        else if (key == QLatin1String("department"))
            marker.deptCode = value;
        else if (key == QLatin1String("extension"))
            marker.calcFileExt = value;
        else if (key == QLatin1String("ranks"))
            marker.crewRanksFileName = value;
        else if (key == QLatin1String("register"))
            marker.crewFileName = value;
    }
    const bool sound =
        isArchiveName(marker.archive) &&
        (marker.before.isEmpty() || isArchiveName(marker.before)) &&
        (marker.deptCode == QLatin1String("Dk") || marker.deptCode == QLatin1String("Eng")) &&
        lib::IsPlainFileName(marker.calcFileExt) &&
        lib::IsPlainFileName(marker.crewRanksFileName) && lib::IsPlainFileName(marker.crewFileName);
    if (!sound)
        return std::nullopt;
    return marker;
}

bool RemoveRestoreMarker(const QString& path) {
    if (::unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT)
        return false;
    return lib::SyncFolder(QFileInfo(path).path());
}

DeptFiles MarkedDept(const DeptFiles& dept, const RestoreMarker& marker) {
    DeptFiles marked = dept;
    marked.deptCode = marker.deptCode;
    marked.calcFileExt = marker.calcFileExt;
    marked.crewRanksFileName = marker.crewRanksFileName;
    marked.crewFileName = marker.crewFileName;
    return marked;
}

} // namespace files
