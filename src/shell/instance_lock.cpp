#include "shell/instance_lock.h"

#include "sheet/error.h"
#include "sheet/io/file_bytes.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <utility>

namespace shell {
namespace {

// Held open as long as the program runs: the lock lives as long as the descriptor does.
std::optional<sheet::FileDescriptor>& heldLock() {
    static std::optional<sheet::FileDescriptor> lock;
    return lock;
}

[[noreturn]] void refuseKind(const QString& path, bool link) {
    // The program never removes what stands there: the user can see what it is.
    throw sheet::Error(
        sheet::err::PathFileAccess,
        (link ? QStringLiteral("%1 is a link") : QStringLiteral("%1 is not a file")).arg(path) +
            QStringLiteral(". Remove it, then start the program again."));
}

// Opens the lock file, made when missing. Not waiting, so that a pipe put there since it was
// looked at cannot stall the start.
sheet::FileDescriptor openLockFile(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    sheet::FileDescriptor writable(::open(native.constData(), O_RDWR | O_CREAT | kFlags, 0600));
    if (writable.get() >= 0)
        return writable;
    const int e = errno;
    // Put in the lock's place since it was looked at.
    if (e == ELOOP || e == EISDIR || e == ENXIO)
        refuseKind(path, e == ELOOP);
    // A lock file this user may not write (left by an administrator's start, or made
    // read-only) still takes the lock: flock asks only for an open descriptor.
    if (e == EACCES || e == EPERM || e == EROFS) {
        sheet::FileDescriptor readable(::open(native.constData(), O_RDONLY | kFlags));
        if (readable.get() >= 0)
            return readable;
        if (errno != ENOENT) {
            const sheet::Error cause =
                sheet::systemError(errno, QStringLiteral("Cannot open %1").arg(path));
            throw sheet::Error(cause.number(),
                               cause.message() +
                                   QStringLiteral(". Remove that file, then start the program "
                                                  "again."));
        }
    }
    throw sheet::systemError(e, QStringLiteral("Cannot write %1").arg(path));
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Only the user may open his lock file: a file another user may open, he may lock too, and
// the user's start would take his lock for a running copy.
bool openedByTheUserAlone(const struct stat& st) {
    return st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

// A fresh lock file of the user's alone, locked before it is renamed into path's place, so that
// no copy finds a lock file there that is not locked. None when the folder cannot take it.
std::optional<sheet::FileDescriptor> freshLockFile(const QString& path) {
    const QFileInfo info(path);
    // Named as a save names its temporary file, so that a start removes one a kill left.
    const QString temporary = info.absolutePath() + QStringLiteral("/.%1.%2.tmp")
                                                        .arg(info.fileName())
                                                        .arg(QRandomGenerator::global()->generate(),
                                                             8, 16, QLatin1Char('0'));
    const QByteArray native = QFile::encodeName(temporary);
    sheet::FileDescriptor fd(
        ::open(native.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd.get() < 0)
        return std::nullopt;
    if (::fchmod(fd.get(), 0600) != 0 || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0 ||
        std::rename(native.constData(), QFile::encodeName(path).constData()) != 0) {
        ::unlink(native.constData());
        return std::nullopt;
    }
    return fd;
}

// Whether the lock on the file st describes is held by processes of other users alone, as the
// system's list of locks tells: one held by a process of this user, or one whose holder cannot
// be told, is taken for another copy's.
bool lockedByOtherUsersAlone(const struct stat& st) {
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return false;
    const QByteArray file = QByteArray::number(major(st.st_dev), 16).rightJustified(2, '0') + ':' +
                            QByteArray::number(minor(st.st_dev), 16).rightJustified(2, '0') + ':' +
                            QByteArray::number(quint64(st.st_ino));
    bool held = false;
    for (;;) {
        const QByteArray line = locks.readLine();
        if (line.isEmpty())
            break;
        // "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF"; a waiter's line has "->".
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 6 || fields[1] != "FLOCK" || fields[5] != file)
            continue;
        struct stat holder {};
        if (::stat(("/proc/" + fields[4]).constData(), &holder) != 0 ||
            holder.st_uid == ::geteuid())
            return false;
        held = true;
    }
    return held;
}

// Copies that start together may each replace the lock file; each tries again this often.
constexpr int kLockTries = 16;

} // namespace

bool TakeInstanceLock(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    for (int attempt = 0; attempt < kLockTries; ++attempt) {
        // Looked at before it is opened, so that a device in the lock's place is never opened.
        struct stat st {};
        if (::lstat(native.constData(), &st) == 0) {
            if (!S_ISREG(st.st_mode))
                refuseKind(path, S_ISLNK(st.st_mode));
        } else if (errno != ENOENT) {
            throw sheet::systemError(errno, QStringLiteral("Cannot read %1").arg(path));
        }
        sheet::FileDescriptor fd = openLockFile(path);
        if (::fstat(fd.get(), &st) != 0)
            throw sheet::systemError(errno, QStringLiteral("Cannot read %1").arg(path));
        if (!S_ISREG(st.st_mode))
            refuseKind(path, false);
        // A lock of the open file itself: a second opening conflicts with it, in this process
        // too.
        for (;;) {
            if (::flock(fd.get(), LOCK_EX | LOCK_NB) == 0)
                break;
            const int e = errno;
            if (e == EWOULDBLOCK) {
                // Another user who opened a lock file of an earlier version, which let him,
                // keeps no copy out: the fresh file is one he cannot open.
                struct stat now {};
                if ((st.st_mode & 077) == 0 || !lockedByOtherUsersAlone(st) ||
                    ::lstat(native.constData(), &now) != 0 || !sameFile(now, st))
                    return false;
                std::optional<sheet::FileDescriptor> fresh = freshLockFile(path);
                if (!fresh)
                    return false;
                heldLock().emplace(std::move(*fresh));
                return true;
            }
            if (e != EINTR)
                throw sheet::systemError(e, QStringLiteral("Cannot lock %1").arg(path));
        }
        // Another copy replaced the file meanwhile: the lock that counts is on the one there now.
        struct stat now {};
        if (::lstat(native.constData(), &now) != 0 || !sameFile(now, st))
            continue;
        // One an earlier version made under the umask, or another user's, is replaced while its
        // lock keeps every other copy out: whoever opened it before keeps a file nobody looks at.
        // Where the folder may not be written, the lock stays on it.
        if (!openedByTheUserAlone(st)) {
            if (std::optional<sheet::FileDescriptor> fresh = freshLockFile(path)) {
                heldLock().emplace(std::move(*fresh));
                return true;
            }
        }
        heldLock().emplace(std::move(fd));
        return true;
    }
    throw sheet::Error(sheet::err::PathFileAccess,
                       QStringLiteral("Cannot lock %1: it is replaced again and again").arg(path));
}

void ReleaseInstanceLock() {
    heldLock().reset();
}

} // namespace shell
