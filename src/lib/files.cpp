#include "lib/files.h"

#include "sheet/atomic_file.h"
#include "sheet/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

namespace lib {

bool FileExists(const QString& path) {
    if (path.isEmpty() || QFileInfo(path).isDir())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    file.close();
    return true;
}

bool CopyFileTo(const QString& source, const QString& target, bool failIfExists) {
    try {
        if (failIfExists && QFileInfo::exists(target))
            return false;
        if (QFileInfo(target).isDir())
            return false;
        QFile in(source);
        if (QFileInfo(source).isDir() || !in.open(QIODevice::ReadOnly))
            return false;
        const QByteArray contents = in.readAll();
        if (in.error() != QFileDevice::NoError)
            return false;
        sheet::writeFileAtomically(target, contents);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool IsFolder(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

void MakeFolder(const QString& path) {
    if (path.isEmpty())
        throw sheet::Error(sheet::err::PathNotFound, QStringLiteral("Empty folder name"));
    const QByteArray native = QFile::encodeName(QDir::toNativeSeparators(path));
    if (::mkdir(native.constData(), 0777) != 0) {
        const int saved = errno;
        // A missing parent folder is a path that is not there, not a missing file.
        const int number =
            saved == ENOENT ? sheet::err::PathNotFound : sheet::numberFromErrno(saved);
        throw sheet::Error(number, QStringLiteral("Cannot create folder %1").arg(path));
    }
}

} // namespace lib
