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
    throw sheet::Error(
        sheet::err::PathFileAccess,
        (link ? QStringLiteral("%1 is a link") : QStringLiteral("%1 is not a file")).arg(path));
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
    // Not waiting, so that a pipe put there since cannot stall the start.
    sheet::FileDescriptor fd(
        ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666));
    if (fd.get() < 0) {
        const int e = errno;
        // Put in the lock's place since it was looked at.
        if (e == ELOOP || e == EISDIR || e == ENXIO)
            refuseKind(path, e == ELOOP);
        throw sheet::systemError(e, QStringLiteral("Cannot write %1").arg(path));
    }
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
