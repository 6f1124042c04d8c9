#pragma once

#include "files/backup/crew_backup.h"

#include <QString>

#include <optional>

namespace files {

// While a restore writes the department's files, a small visible file in the data folder names
// the archive being restored, so that the next start can run the restore again and finish it.
// Nothing about it is hidden: any copy of the program folder keeps it.
struct RestoreMarker {
    QString archive; // relative to the program folder: "ZipFiles/" and the archive's name
    QString before;  // the archive of the files the restore replaces, likewise ("": none)
    // The department restored.
    QString deptCode, calcFileExt, crewRanksFileName, crewFileName;
};

// The marker of dept's program folder (in its data folder).
QString RestoreMarkerPath(const DeptFiles& dept);
// What the program says while a marker stands: why no backup is made, and how to settle it.
QString RestoreUnsettledText(const DeptFiles& dept);

// Writes the marker whole: a temporary file, synced, renamed, the folder synced. Throws
// sheet::Error.
void WriteRestoreMarker(const QString& path, const RestoreMarker& marker);
// The marker at path, or nothing when it cannot be read or names anything but an archive in
// the archives' folder and a department's plain file names.
std::optional<RestoreMarker> ReadRestoreMarker(const QString& path);
// Removes the marker and syncs its folder. False when it could not be removed.
bool RemoveRestoreMarker(const QString& path);

// The department a marker names, in the program folder of dept.
DeptFiles MarkedDept(const DeptFiles& dept, const RestoreMarker& marker);

} // namespace files
