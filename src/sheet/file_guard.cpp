/*
 * Holds two process-wide hooks, one consulted before files are removed or renamed and one for
 * reads. Each is set by its set function and called by its check function only if one is set. A
 * hook can stop the operation only by throwing, since its result is not used. The guarded remove
 * and rename pass each hook the path as given and its absolute form before touching the file, and
 * report failures as errors carrying errno.
 */
#include "sheet/file_guard.h"

#include "sheet/error.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sheet {
namespace {

// Function-local statics exist on first use, whatever the order of static initialisation.
FileGuard& fileGuard() {
    static FileGuard guard;
    return guard;
}

ReadGuard& readGuard() {
    static ReadGuard guard;
    return guard;
}

QString absolute(const QString& path) {
    return QFileInfo(path).absoluteFilePath();
}

} // namespace

void setFileGuard(FileGuard guard) {
    fileGuard() = std::move(guard);
}

void checkFileGuard(FileChange change, const QString& requested, const QString& target) {
    if (fileGuard())
        fileGuard()(change, requested, target);
}

void setReadGuard(ReadGuard guard) {
    readGuard() = std::move(guard);
}

void checkReadGuard(const QString& path, int fd, const struct stat& st) {
    if (readGuard())
        readGuard()(path, fd, st);
}

void removeFileGuarded(const QString& path) {
    checkFileGuard(FileChange::Remove, path, absolute(path));
    if (::unlink(QFile::encodeName(path).constData()) != 0)
        throw systemError(errno, QStringLiteral("Cannot delete %1").arg(path));
}

void renameFileGuarded(const QString& from, const QString& to) {
    checkFileGuard(FileChange::Rename, from, absolute(from));
    checkFileGuard(FileChange::RenameInto, to, absolute(to));
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    // RENAME_NOREPLACE makes the rename fail rather than replace an existing target.
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) ==
        0)
        return;
    int e = errno;
    // A file system that cannot promise it: nothing may stand there when the rename is made.
    if (e == EINVAL || e == ENOSYS) {
        struct stat st {};
        // lstat also finds a symbolic link at the target, even one that points nowhere, and
        // reports it as EEXIST.
        if (::lstat(target.constData(), &st) == 0)
            e = EEXIST;
        else if (std::rename(source.constData(), target.constData()) == 0)
            return;
        else
            e = errno;
    }
    throw systemError(e, QStringLiteral("Cannot rename %1 to %2").arg(from, to));
}

} // namespace sheet
