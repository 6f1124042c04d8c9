#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>
#include <sys/types.h>

class QRegularExpression;

namespace sheet {

// Writes a whole file to a temporary file in the same folder, then renames it over the old
// one, so that a failure at any point leaves the old file as it was. Throws sheet::Error with
// the mapped operating-system number. The file written is its writer's own (an administrator's
// is its folder's owner's, so that the folder's user can write it later), whatever owned the
// file replaced, and only its owner may write it, whatever the umask: a new file gets 0644, a
// file replaced keeps its bits less every other user's write. A symbolic link is written
// through to its target (the link stays), and a file without write permission is refused with
// 70. Temporary files left behind by earlier interrupted saves of the same file are removed.
// The file guard (sheet/file_guard.h) may refuse the write before anything is written.
void writeFileAtomically(const QString& path, const QByteArray& contents);

// For writers that produce the file themselves (libgsf): fill is given a temporary path in
// the target's folder and must write the complete file there; it is then renamed into place.
void writeFileAtomically(const QString& path, const std::function<void(const QString&)>& fill);

// A file of a set written together: its contents wait whole in a temporary file beside the
// file they replace until they are put in place.
struct StagedFile {
    QString temporary; // the hidden temporary, named as a save names it
    QString target;    // the file it replaces: path, or the end of its chain of links
};

// For a set of files made durable with one sync for the whole set (sync the file systems of
// their folders, then the folders, before anything relies on them): checks path as a save
// checks it (the write guard included), then writes contents to a temporary file beside its
// target with the owner and bits a save would give it, without syncing it and without looking
// for earlier leftovers (see removeLeftoverTemporariesOf). Throws sheet::Error; on a failure
// nothing of the temporary is left.
StagedFile stageFileUnsynced(const QString& path, const QByteArray& contents);
// Renames the staged temporary over its target. Throws sheet::Error; the temporary goes then.
void putStagedFileInPlace(const StagedFile& staged);

// The file a save of path replaces, and what its new contents take over.
struct SaveTarget {
    QString path;               // path itself, or the end of its chain of symbolic links
    std::optional<mode_t> mode; // the bits of the file replaced; none when there is no file yet
    uid_t owner = uid_t(-1);    // the owner and group the new contents take (-1: as made)
    gid_t group = gid_t(-1);
};

// Checks path as a save checks it, before anything is written: its folder must exist, what
// it leads to must be a regular file or nothing (a folder, device, named pipe or socket is
// refused with 75), and an existing file must be writable (else 70). Throws sheet::Error.
SaveTarget saveTargetOf(const QString& path);

// Checks path as a save checks it (saveTargetOf, then the write guard), writing nothing: for
// a save of several files that must refuse all of them before it writes any.
void checkSaveAllowed(const QString& path);

// The end of path's chain of symbolic links (path itself when it is no link), also when the
// last link points at nothing. Throws sheet::Error for a loop, and for a link in the chain that
// another user owns (err::PermissionDenied): only the user's own links and the administrator's
// are followed.
QString linkTargetOf(const QString& path);

// Removes from folder what interrupted writes left there: regular files whose whole name
// matches pattern (and fits nameFilter, a wildcard that narrows the listing), and with
// withFolders also such folders with everything in them. Links are neither removed nor
// followed. Where given, fileIsLeftover must also say so of a file's path (a folder that is
// not the program's own may hold look-alikes). Returns how many were found and removed.
int removeLeftovers(const QString& folder, const QString& nameFilter,
                    const QRegularExpression& pattern, bool withFolders,
                    const std::function<bool(const QString& path)>& fileIsLeftover = {});

// Removes the temporary files that interrupted saves of path left beside it; returns how many.
int removeLeftoverTemporaries(const QString& path);
// Removes the temporary files that interrupted saves of any file of folder left there, named
// exactly as a save names them; returns how many.
int removeLeftoverTemporariesIn(const QString& folder);

// Removes the temporary files that interrupted saves of the files named (plain names) left in
// folder, reading the folder once; returns how many.
int removeLeftoverTemporariesOf(const QString& folder, const QSet<QString>& fileNames);

// Test hook: when set, a write fails as a full disk would after this many bytes (-1: never).
void setWriteFailureAfterBytesForTests(qint64 bytes);

} // namespace sheet
