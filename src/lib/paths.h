#pragma once

#include <QString>

namespace lib {

// Paths may use "/" or "\" between folders; both count as separators here.

// The path up to and including its last separator; the path itself when it has none.
QString FolderOfPath(const QString& path);
// The file name of a path (after its last separator) with its extension replaced: the name
// is cut before its first "." (a dot at its start not counted) and "." + ext added. A name
// without a dot, and an empty path, come back unchanged. Dots in folder names are left alone.
QString ChangeFileExt(const QString& path, const QString& ext);
// The file name of a path cut before its first ".".
QString FileTitleOf(const QString& path);
// What follows the first "." of the file name (a dot at its start not counted); "" if none.
QString FileExtOf(const QString& path);
// True for a name that stays inside the folder it is joined to: not empty, no "/" or "\",
// no NUL, not "." or "..". Every name built from data is checked with it.
bool IsPlainFileName(const QString& name);

// The file name (no folder) of a crew member's workbook: the last name with ".", "/", "\" and
// "," turned into blanks and cut to 10 characters, "_", the department code, "_", the crew
// id, "." and the calc extension. "" for an empty last name, and "" when the result would not
// be a plain file name (a crew id, code or extension holding a separator). The shell passes
// its DeptShort and CalcFileExt.
QString MakeCrewCalcFileName(const QString& lastName, const QString& crewId,
                             const QString& deptShort, const QString& calcFileExt);

// True when name is one that MakeCrewCalcFileName builds for some last name and a crew id as
// the register makes them (ten digits) with this department code and calc extension (letter
// case counts), however short the last name: the one rule of what is a crew workbook, for
// every list, the backup and the restore. A last name with a control character is refused.
bool IsCrewCalcFileName(const QString& name, const QString& deptShort, const QString& calcFileExt);

// The user's desktop folder as the desktop names it (on Linux the XDG desktop directory of
// user-dirs.dirs, else "Desktop" in the home folder), without a trailing "/". It need not
// exist yet.
QString UserDesktopFolder();

} // namespace lib
