#include "sheet/io/file_bytes.h"

#include "sheet/error.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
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

FileDescriptor::~FileDescriptor() {
    if (fd_ >= 0)
        ::close(fd_);
}

FileDescriptor openPlainFile(const QString& path) {
    if (path.isEmpty())
        fail(err::FileNotFound, path);
    const QByteArray native = QFile::encodeName(path);
    FileDescriptor fd(::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        const int e = errno;
        if (e == ENOENT && !QFileInfo(QFileInfo(path).absolutePath()).isDir())
            fail(err::PathNotFound, path);
        fail(numberFromErrno(e), path);
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        fail(numberFromErrno(errno), path);
    if (!S_ISREG(st.st_mode))
        throw Error(err::PathFileAccess, QStringLiteral("%1 is not a file").arg(path));
    return fd;
}

QByteArray readWholeFile(const QString& path) {
    const FileDescriptor fd = openPlainFile(path);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        fail(numberFromErrno(errno), path);
    if (st.st_size > kMaxFileSize)
        throw Error(err::BadFile, QStringLiteral("%1 is too large to be a workbook").arg(path));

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
    bytes.truncate(done);
    return bytes;
}

} // namespace sheet
