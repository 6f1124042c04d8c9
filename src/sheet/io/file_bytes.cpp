/*
 * Opens and reads whole files. openPlainFile opens read-only, optionally refuses a symbolic link,
 * requires a regular file and runs checkReadGuard. readPlainFile takes that descriptor, checks the
 * size against the limit, and reads into a buffer sized from fstat. readWholeFile applies the
 * workbook limit. Failures throw Error, numbered from errno or an err:: code.
 */
#include "sheet/io/file_bytes.h"

#include "sheet/error.h"
#include "sheet/file_guard.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sheet {

namespace {
// Far above any workbook the program keeps; a larger file is refused before it is read.
constexpr qint64 kMaxFileSize = qint64(256) << 20;

[[noreturn]] void fail(int number, const QString& path) {
    throw Error(number, QStringLiteral("Cannot read %1").arg(path));
}

} // namespace

// Closes only a valid descriptor, so a FileDescriptor holding -1 is harmless.
FileDescriptor::~FileDescriptor() {
    if (fd_ >= 0)
        ::close(fd_);
}

FileDescriptor openPlainFile(const QString& path, LinkUse links) {
    if (path.isEmpty())
        fail(err::FileNotFound, path);
    const QByteArray native = QFile::encodeName(path);
    const int noLinks = links == LinkUse::Refuse ? O_NOFOLLOW : 0;
    // O_NONBLOCK stops open from waiting on a FIFO; S_ISREG then rejects it. O_CLOEXEC keeps the
    // descriptor out of child processes.
    FileDescriptor fd(::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | noLinks));
    if (fd.get() < 0) {
        const int e = errno;
        // With O_NOFOLLOW, ELOOP means the last path component is a link.
        if (e == ELOOP && links == LinkUse::Refuse)
            throw Error(err::PathFileAccess, QStringLiteral("%1 is a link").arg(path));
        // ENOENT is split: a missing parent directory gives PathNotFound, and a missing file gives
        // the errno mapping.
        const int number = e == ENOENT && !QFileInfo(QFileInfo(path).absolutePath()).isDir()
                               ? err::PathNotFound
                               : numberFromErrno(e);
        throw Error(number, QStringLiteral("Cannot read %1: %2")
                                .arg(path, QString::fromLocal8Bit(std::strerror(e))));
    }
    // fstat on the descriptor checks the file that was actually opened, not whatever the path
    // names later.
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        fail(numberFromErrno(errno), path);
    if (!S_ISREG(st.st_mode))
        throw Error(err::PathFileAccess, QStringLiteral("%1 is not a file").arg(path));
    checkReadGuard(path, fd.get(), st);
    return fd;
}

QByteArray readWholeFile(const QString& path) {
    return readPlainFile(path, kMaxFileSize, LinkUse::Follow,
                         QStringLiteral("%1 is too large to be a workbook").arg(path));
}

QByteArray readPlainFile(const QString& path, qint64 limit, LinkUse links,
                         const QString& tooLarge) {
    const FileDescriptor fd = openPlainFile(path, links);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        fail(numberFromErrno(errno), path);
    if (st.st_size > limit)
        throw Error(err::BadFile, tooLarge);

    // The buffer is sized once from st_size. The loop retries after EINTR and continues after
    // short reads.
    QByteArray bytes(qsizetype(st.st_size), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd.get(), bytes.data() + done, size_t(bytes.size() - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(numberFromErrno(errno), path);
        }
        if (n == 0)
            break; // the file shrank meanwhile; the format's own checks catch that
        done += n;
    }
    // Truncates to the bytes actually read, for a file that shrank; anything appended after fstat
    // is not read.
    bytes.truncate(done);
    return bytes;
}

} // namespace sheet
