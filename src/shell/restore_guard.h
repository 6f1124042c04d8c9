#pragma once

#include "sheet/file_guard.h"

#include <QString>

namespace shell {

// While anything stands at the restore marker's place, the department's files in place may be
// a mix that only the restore may settle: the files it writes (the marked department's crew
// workbooks, ranks workbook and register, and the colour file, which every department shares
// and every backup holds; those of every department while the marker cannot be read) and the
// archives it names (the one restored and the one of the files it replaced) are held. Every
// other write, removal or rename of them is refused before anything is done, with the
// workbook component's sheet::err::FileGuarded and a text that names the restore and how to
// settle it. Another department's files are not held.
void InstallRestoreWriteGuard();

// Held while the restore (or its replay) writes the files it owns.
class RestoreWrites {
public:
    RestoreWrites();
    ~RestoreWrites();
    RestoreWrites(const RestoreWrites&) = delete;
    RestoreWrites& operator=(const RestoreWrites&) = delete;
};

// Whether a write, removal or rename of path is refused now, while a marker stands.
bool HeldByRestore(const QString& path);

// What the guard says of a change of path it refuses: what was not done, the restore that
// holds it and how to settle it, and that nothing was done.
QString HeldByRestoreText(sheet::FileChange change, const QString& path);

// What the program says while something stands at the marker's place (markerPath): what it
// is and how to settle it. "" when nothing stands there.
QString RestoreStandsText(const QString& markerPath);

} // namespace shell
