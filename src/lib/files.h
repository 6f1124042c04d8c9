#pragma once

#include "sheet/io/file_bytes.h"

#include <QString>

namespace lib {

// True when the path is a regular file (or a link to one) that can be opened for reading;
// false otherwise: a folder, a named pipe or a device is no file. Never waits, never throws.
bool FileExists(const QString& path);
// Copies a regular file through a temporary file beside the target, a bounded chunk at a time;
// with failIfExists an existing target is kept and the result is false. A target that is, or
// leads through links to, anything but a regular file is refused as a save refuses it. True
// when the copy succeeded; otherwise why, when given, names the file and the system's reason.
// The copy is the user's own file, as a save makes it. With LinkUse::Refuse a source that is a
// link is refused, whatever it leads to. Never throws.
bool CopyFileTo(const QString& source, const QString& target, bool failIfExists,
                QString* why = nullptr, sheet::LinkUse sourceLinks = sheet::LinkUse::Follow);
bool IsFolder(const QString& path);
// Makes what was renamed into or removed from a folder last through a power cut, as syncing a
// file makes its contents last. False when the folder cannot be opened or synced.
bool SyncFolder(const QString& path);
// Test hook: after the first syncsFirst syncs of folder, every sync of it fails as a failing
// disk would ("": none fails).
void SetFolderSyncFailureForTests(const QString& folder, int syncsFirst = 0);
// Anything at path itself, a link that points nowhere included; a link is not followed.
bool EntryPresent(const QString& path);
// Nothing at all stands at path (the system says there is no such entry): only then may a new
// file be laid out there. A file that cannot be read, a link, a folder or a pipe is something,
// and so is a path whose folders cannot be searched.
bool NothingAt(const QString& path);
// What path leads to, through links, is a regular file, whether this user may read it or not:
// a file a write there would replace.
bool RegularFileAt(const QString& path);
// What stands at path itself, a link not followed: a folder, or a regular file.
bool IsPlainFolder(const QString& path);
bool IsRegularFile(const QString& path);
// Nothing, or a plain folder (a regular file): what a recovery may move or remove there.
bool NothingOrPlainFolder(const QString& path);
bool NothingOrRegularFile(const QString& path);
// The folders made below are writable by this user alone (0755, less what the umask takes).
// Creates one folder; throws sheet::Error with the mapped number when that fails (an existing
// folder included).
void MakeFolder(const QString& path);
// Creates a folder and the folders above it that are missing; nothing when it is there.
// Throws sheet::Error naming the folder and the system's reason when that fails, or saying
// that what stands in its place is not a folder.
void MakeFolderPath(const QString& path);

} // namespace lib
