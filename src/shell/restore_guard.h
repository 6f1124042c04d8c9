#pragma once

#include <QString>

namespace shell {

// The error number of a write refused while a restore is unsettled (a number of the
// workbook component's range, which the error reporter shows as a notice).
inline constexpr int kErrHeldByRestore = 20021;

// While anything stands at the restore marker's place, the department's files in place may be
// a mix that only the restore may settle: the files it writes (the marked department's crew
// workbooks, ranks workbook, colour file and register; those of every department while the
// marker cannot be read) are held, and every other write of them is refused
// before anything is written, with a box that names the restore and how to settle it. The
// work stays where it was, in the window.
void InstallRestoreWriteGuard();

// Held while the restore (or its replay) writes the files it owns.
class RestoreWrites {
public:
    RestoreWrites();
    ~RestoreWrites();
    RestoreWrites(const RestoreWrites&) = delete;
    RestoreWrites& operator=(const RestoreWrites&) = delete;
};

// Whether a write of path is refused now, while a marker stands.
bool HeldByRestore(const QString& path);

// What the program says while something stands at the marker's place (markerPath): what it
// is and how to settle it. "" when nothing stands there.
QString RestoreStandsText(const QString& markerPath);

} // namespace shell
