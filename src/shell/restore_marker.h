#pragma once

#include <QString>

#include <optional>

namespace shell {

// While a restore writes the department's files, a small visible file in the data folder names
// the archive being restored, so that the next start can run the restore again and finish it.
// Nothing about it is hidden: any copy of the program folder keeps it.
struct RestoreMarker {
    QString archive; // relative to the program folder: "ZipFiles/" and the archive's name
    QString before;  // the archive of the files the restore replaces, likewise ("": none)
    // The department restored.
    QString deptCode, calcFileExt, crewRanksFileName, crewFileName;
};

// Writes the marker whole: a temporary file, synced, renamed, the folder synced. A name that
// holds a line break or another control character is written so that it reads back whole.
// Throws sheet::Error.
void WriteRestoreMarker(const QString& path, const RestoreMarker& marker);
// The marker at path, or nothing when it cannot be read or names anything but an archive in
// the archives' folder and a department's plain file names. Only the regular file itself is
// read, never through a link, and only as the program reads its files (a marker of another user,
// or one another user may write, is not read: why, when given, says so).
std::optional<RestoreMarker> ReadRestoreMarker(const QString& path, QString* why = nullptr);
// Removes the marker and syncs its folder. False when it could not be removed.
bool RemoveRestoreMarker(const QString& path);

// What stands at the marker's place.
enum class MarkerPlace {
    Nothing,
    Marker,     // a marker that reads
    Empty,      // an empty regular file
    Unreadable, // a regular file that is no marker the program can read
    NotAFile,   // a folder, a link, a named pipe ...: never the program's own
};
MarkerPlace MarkerPlaceAt(const QString& path);
// What stands there that is not a regular file, as a box names it ("a folder", "a link").
QString NotAFileKind(const QString& path);

} // namespace shell
