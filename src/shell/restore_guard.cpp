#include "shell/restore_guard.h"

#include "lib/paths.h"
#include "sheet/atomic_file.h"
#include "sheet/error.h"
#include "shell/program_state.h"
#include "shell/restore_marker.h"
#include "shell/restore_recovery.h"
#include "shell/ship_selection.h"

#include <QDir>
#include <QFileInfo>

namespace shell {
namespace {

int restoreWriting = 0;

QString folderOf(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absolutePath());
}

QString markerShown() {
    return QStringLiteral("Data/") + QString::fromUtf16(kRestoreMarkerName);
}

bool held(const QString& path, const QString& markerPath,
          const std::optional<RestoreMarker>& marker) {
    const ProgramState& s = state();
    const QString folder = folderOf(path);
    const QString name = QFileInfo(path).fileName();
    const bool inCalcs = folder == QDir::cleanPath(QFileInfo(s.CalcPath).absoluteFilePath());
    const bool inData = folder == folderOf(markerPath);
    // A marker that cannot be read names no department: the files of every department are
    // held (the data folder holds nothing else but the marker).
    if (!marker && inData)
        return name != QString::fromUtf16(kRestoreMarkerName);
    if (!marker && inCalcs) {
        const QString ext = QFileInfo(name).suffix();
        return lib::IsCrewCalcFileName(name, QStringLiteral("Dk"), ext) ||
               lib::IsCrewCalcFileName(name, QStringLiteral("Eng"), ext) ||
               name.startsWith(QStringLiteral("CrewRanks")) ||
               name == QString::fromUtf16(kToolbarColorFile);
    }
    if (!marker)
        return false;
    if (inCalcs)
        return lib::IsCrewCalcFileName(name, marker->deptCode, marker->calcFileExt) ||
               name == marker->crewRanksFileName || name == QString::fromUtf16(kToolbarColorFile);
    return inData && name == marker->crewFileName;
}

QString markerPathNow() {
    const QString data = state().DataPath;
    return data.isEmpty() ? QString() : data + QString::fromUtf16(kRestoreMarkerName);
}

} // namespace

RestoreWrites::RestoreWrites() {
    ++restoreWriting;
}

RestoreWrites::~RestoreWrites() {
    --restoreWriting;
}

bool HeldByRestore(const QString& path) {
    const QString markerPath = markerPathNow();
    if (restoreWriting > 0 || markerPath.isEmpty())
        return false;
    switch (MarkerPlaceAt(markerPath)) {
    case MarkerPlace::Nothing:
        return false;
    case MarkerPlace::Marker:
        return held(path, markerPath, ReadRestoreMarker(markerPath));
    default:
        return held(path, markerPath, std::nullopt);
    }
}

void InstallRestoreWriteGuard() {
    sheet::setWriteGuard([](const QString& requested, const QString& target) {
        if (!HeldByRestore(requested) && !HeldByRestore(target))
            return;
        const QString br = QStringLiteral("\r\n");
        throw sheet::Error(kErrHeldByRestore,
                           QStringLiteral("%1 is NOT saved.").arg(QFileInfo(requested).fileName()) +
                               br + br + RestoreStandsText(markerPathNow()) + br + br +
                               QStringLiteral("Nothing was written: your changes stay in the "
                                              "window. Save them once the restore is settled."));
    });
}

QString RestoreStandsText(const QString& markerPath) {
    const QString marker = markerShown();
    switch (MarkerPlaceAt(markerPath)) {
    case MarkerPlace::Nothing:
        return {};
    case MarkerPlace::Marker: {
        const std::optional<RestoreMarker> m = ReadRestoreMarker(markerPath);
        const QString names = m->before.isEmpty()
                                  ? m->archive
                                  : QStringLiteral("%1 or %2").arg(m->archive, m->before);
        return QStringLiteral("An interrupted restore is still to be settled (%1 names its "
                              "Zipped Files): the crew files in place may be a mix of the files "
                              "from before it and restored ones. Restore %2 in the Files window "
                              "to settle it, or start the program again: it finishes the restore "
                              "when it can.")
            .arg(marker, names);
    }
    case MarkerPlace::Empty:
    case MarkerPlace::Unreadable:
        return QStringLiteral("An interrupted restore is still to be settled, but its marker %1 "
                              "%2: the crew files in place may be a mix of the files from before "
                              "it and restored ones. Start the program again to settle it, or "
                              "restore a Zipped File of the department in the Files window.")
            .arg(marker, MarkerPlaceAt(markerPath) == MarkerPlace::Empty
                             ? QStringLiteral("is empty")
                             : QStringLiteral("cannot be read"));
    case MarkerPlace::NotAFile:
        break;
    }
    return QStringLiteral("%1 is %2 (%3). The program keeps an interrupted restore's marker "
                          "there, so while anything stands there no crew file is saved, no "
                          "backup is made and no restore runs. The program never removes it: "
                          "remove it yourself, then start the program again.")
        .arg(marker, NotAFileKind(markerPath), QDir::cleanPath(markerPath));
}

} // namespace shell
