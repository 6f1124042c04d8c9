#pragma once

#include <QString>

namespace lib {

// True when the path is a regular file (or a link to one) that can be opened for reading;
// false otherwise: a folder, a named pipe or a device is no file. Never waits, never throws.
bool FileExists(const QString& path);
// Copies a regular file through a temporary file beside the target, a bounded chunk at a time;
// with failIfExists an existing target is kept and the result is false. True when the copy
// succeeded; never throws.
bool CopyFileTo(const QString& source, const QString& target, bool failIfExists);
bool IsFolder(const QString& path);
// Creates one folder; throws sheet::Error with the mapped number when that fails (an existing
// folder included).
void MakeFolder(const QString& path);

} // namespace lib
