#include "shell/instance_lock.h"

#include "sheet/error.h"
#include "sheet/io/file_bytes.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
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
    sheet::FileDescriptor writable(::open(native.constData(), O_RDWR | O_CREAT | kFlags, 0666));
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

} // namespace

bool TakeInstanceLock(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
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
    // A lock of the open file itself: a second opening conflicts with it, in this process too.
    for (;;) {
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) == 0)
            break;
        const int e = errno;
        if (e == EWOULDBLOCK)
            return false;
        if (e != EINTR)
            throw sheet::systemError(e, QStringLiteral("Cannot lock %1").arg(path));
    }
    heldLock().emplace(std::move(fd));
    return true;
}

void ReleaseInstanceLock() {
    heldLock().reset();
}

} // namespace shell
