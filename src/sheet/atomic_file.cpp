#include "sheet/atomic_file.h"

#include "sheet/error.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace sheet {

namespace {
qint64 failAfterBytes = -1;

[[noreturn]] void fail(int errnoValue, const QString& what) {
    throw Error(numberFromErrno(errnoValue), what);
}

QString temporaryPathFor(const QString& path) {
    const QFileInfo info(path);
    return info.absolutePath() +
           QStringLiteral("/.%1.%2.tmp")
               .arg(info.fileName())
               .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}

void checkFolder(const QString& path) {
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.exists())
        throw Error(err::PathNotFound, QStringLiteral("Path not found: %1").arg(folder.filePath()));
    if (!folder.isDir())
        throw Error(err::PathNotFound, QStringLiteral("Not a folder: %1").arg(folder.filePath()));
    if (QFileInfo(path).isDir())
        throw Error(err::PathFileAccess, QStringLiteral("%1 is a folder").arg(path));
}

void renameInto(const QString& tmp, const QString& path) {
    if (std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(path).constData()) != 0) {
        const int e = errno;
        QFile::remove(tmp);
        fail(e, QStringLiteral("Cannot replace %1").arg(path));
    }
}
} // namespace

void setWriteFailureAfterBytesForTests(qint64 bytes) {
    failAfterBytes = bytes;
}

void writeFileAtomically(const QString& path, const QByteArray& contents) {
    checkFolder(path);
    const QString tmp = temporaryPathFor(path);
    const QByteArray native = QFile::encodeName(tmp);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        fail(errno, QStringLiteral("Cannot write %1").arg(path));
    qint64 written = 0;
    int error = 0;
    while (written < contents.size()) {
        qint64 chunk = contents.size() - written;
        if (failAfterBytes >= 0 && written + chunk > failAfterBytes) {
            chunk = failAfterBytes - written;
            if (chunk <= 0) {
                error = ENOSPC;
                break;
            }
        }
        const ssize_t n = ::write(fd, contents.constData() + written, size_t(chunk));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            break;
        }
        written += n;
    }
    if (!error && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && !error)
        error = errno;
    if (error) {
        ::unlink(native.constData());
        fail(error, QStringLiteral("Cannot write %1").arg(path));
    }
    renameInto(tmp, path);
}

void writeFileAtomically(const QString& path, const std::function<void(const QString&)>& fill) {
    checkFolder(path);
    const QString tmp = temporaryPathFor(path);
    try {
        fill(tmp);
    } catch (...) {
        QFile::remove(tmp);
        throw;
    }
    if (!QFileInfo::exists(tmp))
        throw Error(err::WriteFailed, QStringLiteral("Nothing was written for %1").arg(path));
    if (failAfterBytes >= 0 && QFileInfo(tmp).size() > failAfterBytes) {
        QFile::remove(tmp);
        fail(ENOSPC, QStringLiteral("Cannot write %1").arg(path));
    }
    renameInto(tmp, path);
}

} // namespace sheet
