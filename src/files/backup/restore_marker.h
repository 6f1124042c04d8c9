#pragma once

#include "files/backup/crew_backup.h"
#include "shell/restore_marker.h"

#include <QString>

namespace files {

// The marker's format lives with the shell, which holds the department's files while one
// stands (shell/restore_guard.h).
using shell::ReadRestoreMarker;
using shell::RemoveRestoreMarker;
using shell::RestoreMarker;
using shell::WriteRestoreMarker;

// The marker of dept's program folder (in its data folder).
QString RestoreMarkerPath(const DeptFiles& dept);
// What the program says while a marker stands: why no backup is made, and how to settle it.
QString RestoreUnsettledText(const DeptFiles& dept);
// Whether the files of dept in place may be a mix: something stands at the marker's place
// that does not name another department (a marker of dept, or one that cannot be read).
bool RestoreHoldsDept(const DeptFiles& dept);

// The department a marker names, in the program folder of dept.
DeptFiles MarkedDept(const DeptFiles& dept, const RestoreMarker& marker);

} // namespace files
