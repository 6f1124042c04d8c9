/*
 * Decides which files an interrupted restore holds and refuses other changes of them.
 * HeldByRestore looks at whatever stands at the marker's place on every call, reads the marker
 * when it is one, and matches the path by folder and name. InstallRestoreWriteGuard hooks that
 * test into the workbook component's file changes, and the two text functions build what the user
 * is told. Each live RestoreWrites raises restoreWriting, which turns the test off so the
 * restore's own writes pass.
 */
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

// Number of RestoreWrites alive; above zero, nothing is held.
int restoreWriting = 0;

// The cleaned absolute folder of a path, so two spellings of one folder compare equal.
QString folderOf(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absolutePath());
}

QString markerShown() {
    return QStringLiteral("Data/") + QString::fromUtf16(kRestoreMarkerName);
}

// One of the archives the marker names (relative to the program folder, above the data folder).
bool namedArchive(const QString& path, const QString& markerPath, const RestoreMarker& marker) {
    // The marker folder's parent: a marker at P/D/m gives P, so an archive named ZipFiles/a.zip is
    // matched against P/ZipFiles/a.zip.
    const QString programFolder = QFileInfo(folderOf(markerPath)).absolutePath();
    const QString at = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    for (const QString& relative : {marker.archive, marker.before}) {
        if (!relative.isEmpty() &&
            at == QDir::cleanPath(programFolder + QLatin1Char('/') + relative))
            return true;
    }
    return false;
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
    // Without a marker, each Dk or Eng crew calc file whatever its extension, any name starting
    // with CrewRanks and the colour file are held.
    if (!marker && inCalcs) {
        const QString ext = QFileInfo(name).suffix();
        return lib::IsCrewCalcFileName(name, QStringLiteral("Dk"), ext) ||
               lib::IsCrewCalcFileName(name, QStringLiteral("Eng"), ext) ||
               name.startsWith(QStringLiteral("CrewRanks")) ||
               name == QString::fromUtf16(kToolbarColorFile);
    }
    if (!marker)
        return false;
    // With a marker, only the marked department's calc files with its extension, its ranks file
    // and the colour file are held here; archives are not looked for in the calc folder.
    if (inCalcs)
        return lib::IsCrewCalcFileName(name, marker->deptCode, marker->calcFileExt) ||
               name == marker->crewRanksFileName || name == QString::fromUtf16(kToolbarColorFile);
    // Outside the calc folder, the marked register in the data folder is held, and either named
    // archive wherever it is found.
    return (inData && name == marker->crewFileName) || namedArchive(path, markerPath, *marker);
}

QString markerPathNow() {
    const QString data = state().DataPath;
    // The name is joined without a separator, so DataPath is taken to end with one; no data folder
    // means no marker and nothing held.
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
    // Nothing is held while a RestoreWrites lives or before a data folder is known; otherwise the
    // marker's place is looked at anew on every call.
    if (restoreWriting > 0 || markerPath.isEmpty())
        return false;
    switch (MarkerPlaceAt(markerPath)) {
    case MarkerPlace::Nothing:
        return false;
    case MarkerPlace::Marker:
        return held(path, markerPath, ReadRestoreMarker(markerPath));
    // An empty or unreadable marker, or anything else standing there, names no department, so the
    // wider match applies.
    default:
        return held(path, markerPath, std::nullopt);
    }
}

void InstallRestoreWriteGuard() {
    sheet::setFileGuard(
        [](sheet::FileChange change, const QString& requested, const QString& target) {
            // Both paths are tested, so a rename is refused whether its source or its destination
            // is held; the throw stops the change before anything is done.
            if (HeldByRestore(requested) || HeldByRestore(target))
                throw sheet::Error(sheet::err::FileGuarded, HeldByRestoreText(change, requested));
        });
}

QString HeldByRestoreText(sheet::FileChange change, const QString& path) {
    const QString br = QStringLiteral("\r\n");
    const QString markerPath = markerPathNow();
    const std::optional<RestoreMarker> marker = ReadRestoreMarker(markerPath);
    // A path counts as an archive only when a readable marker names it; archives are shown under
    // ZipFiles/ and are said to be not overwritten rather than not saved.
    const bool archive = marker && namedArchive(path, markerPath, *marker);
    const QString name = archive ? QStringLiteral("ZipFiles/") + QFileInfo(path).fileName()
                                 : QFileInfo(path).fileName();
    QString text;
    switch (change) {
    case sheet::FileChange::Write:
        text =
            archive ? QStringLiteral("%1 is NOT overwritten.") : QStringLiteral("%1 is NOT saved.");
        break;
    case sheet::FileChange::Remove:
        text = QStringLiteral("%1 is NOT deleted.");
        break;
    case sheet::FileChange::Rename:
        text = QStringLiteral("%1 is NOT renamed.");
        break;
    case sheet::FileChange::RenameInto:
        text = QStringLiteral("Nothing is renamed to %1.");
        break;
    }
    text = text.arg(name) + br + br;
    if (archive)
        text += QStringLiteral("It is one of the Zipped Files of an interrupted restore, which "
                               "needs it until the restore is settled.") +
                br + br;
    text += RestoreStandsText(markerPath) + br + br;
    if (change == sheet::FileChange::Write && !archive)
        return text + QStringLiteral("Nothing was written: your changes stay in the window. Save "
                                     "them once the restore is settled.");
    if (change == sheet::FileChange::Write)
        return text + QStringLiteral("Nothing was written.");
    if (change == sheet::FileChange::Remove)
        return text + QStringLiteral("Nothing was deleted.");
    return text + QStringLiteral("Nothing was renamed.");
}

QString RestoreStandsText(const QString& markerPath) {
    const QString marker = markerShown();
    switch (MarkerPlaceAt(markerPath)) {
    case MarkerPlace::Nothing:
        return {};
    case MarkerPlace::Marker: {
        // Read again after MarkerPlaceAt found a sound marker; the before archive is offered as an
        // alternative only when it is named.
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
    // Reached for NotAFile: names the kind of entry and its cleaned path.
    return QStringLiteral("%1 is %2 (%3). The program keeps an interrupted restore's marker "
                          "there, so while anything stands there no crew file is saved, no "
                          "backup is made and no restore runs. The program never removes it: "
                          "remove it yourself, then start the program again.")
        .arg(marker, NotAFileKind(markerPath), QDir::cleanPath(markerPath));
}

} // namespace shell
