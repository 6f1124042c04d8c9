#pragma once

#include <QString>

#include <functional>

struct stat;

namespace sheet {

// One guard for the program's files: every write (writeFileAtomically), removal and rename of
// a file goes past it before anything is done, so the layer that owns the policy installs it
// once and every lower layer keeps to it. Tests install a guard to make a change refused.
enum class FileChange {
    Write,
    Remove,
    Rename,     // the file is renamed to another name
    RenameInto, // another file is renamed to this name
};

// Called with the change, the path asked for and the file it touches: for a write, where the
// path's links lead (SaveTarget::path); for a removal or a rename, the path itself (a link is
// removed or renamed, never what it leads to). It throws sheet::Error (err::FileGuarded) to
// refuse. One for the program.
using FileGuard =
    std::function<void(FileChange change, const QString& requested, const QString& target)>;
void setFileGuard(FileGuard guard);

// Asks the guard about a change; throws its refusal.
void checkFileGuard(FileChange change, const QString& requested, const QString& target);

// One check of every file opened for reading (openPlainFile), made on the open file itself
// before a byte of it is read: called with the path asked for, the open descriptor and what it
// is. It throws sheet::Error to refuse the read. One for the program; it may be called from
// several threads at once.
using ReadGuard = std::function<void(const QString& path, int fd, const struct stat& st)>;
void setReadGuard(ReadGuard guard);
void checkReadGuard(const QString& path, int fd, const struct stat& st);

// Removes the entry at path (a link itself, never where it leads) once the guard allows it.
// Throws sheet::Error: the guard's refusal, or the mapped system error naming the file.
void removeFileGuarded(const QString& path);

// Renames from to to once the guard allows both (Rename of from, RenameInto of to). Never replaces
// anything that stands at to: that fails with err::PathFileAccess. Throws sheet::Error.
void renameFileGuarded(const QString& from, const QString& to);

} // namespace sheet
