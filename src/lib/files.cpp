#include "lib/files.h"

#include "sheet/atomic_file.h"
#include "sheet/error.h"
#include "sheet/io/file_bytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace lib {

namespace {

// How much of a file a copy holds in memory at a time.
constexpr std::size_t kCopyChunk = std::size_t(1) << 20;

[[noreturn]] void failCopy(int errnoValue, const QString& target) {
    throw sheet::systemError(errnoValue, QStringLiteral("Cannot write %1").arg(target));
}

// Writes everything still to be read from in into the empty temporary file at path (made by
// the save as its writer's alone), a chunk at a time.
void copyInto(int in, const QString& path, const QString& target) {
    const sheet::FileDescriptor out(
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC));
    if (out.get() < 0)
        failCopy(errno, target);
    std::vector<char> buffer(kCopyChunk);
    for (;;) {
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            failCopy(errno, target);
        }
        if (got == 0)
            break;
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(out.get(), buffer.data() + done, size_t(got - done));
            if (put < 0) {
                if (errno == EINTR)
                    continue;
                failCopy(errno, target);
            }
            done += put;
        }
    }
    if (::fsync(out.get()) != 0)
        failCopy(errno, target);
}

} // namespace

bool FileExists(const QString& path) {
    try {
        sheet::openPlainFile(path);
        return true;
    } catch (const sheet::Error&) {
        return false;
    }
}

bool CopyFileTo(const QString& source, const QString& target, bool failIfExists, QString* why,
                sheet::LinkUse sourceLinks) {
    try {
        if (failIfExists && QFileInfo::exists(target)) {
            if (why)
                *why = QStringLiteral("%1 already exists").arg(target);
            return false;
        }
        const sheet::FileDescriptor in = sheet::openPlainFile(source, sourceLinks);
        sheet::writeFileAtomically(
            target, [&](const QString& temporary) { copyInto(in.get(), temporary, target); });
        return true;
    } catch (const std::exception& error) {
        if (why)
            *why = QString::fromUtf8(error.what());
        return false;
    }
}

bool IsFolder(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

namespace {
QString failingSyncFolder;
int syncsBeforeFailing = 0;
} // namespace

void SetFolderSyncFailureForTests(const QString& folder, int syncsFirst) {
    failingSyncFolder = folder.isEmpty() ? QString() : QDir::cleanPath(folder);
    syncsBeforeFailing = syncsFirst;
}

bool SyncFolder(const QString& path) {
    if (!failingSyncFolder.isEmpty() && QDir::cleanPath(path) == failingSyncFolder &&
        syncsBeforeFailing-- <= 0) {
        errno = EIO;
        return false;
    }
    const sheet::FileDescriptor folder(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return folder.get() >= 0 && ::fsync(folder.get()) == 0;
}

bool EntryPresent(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

bool NothingAt(const QString& path) {
    struct stat st {};
    return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &st) != 0 &&
           errno == ENOENT;
}

bool RegularFileAt(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsPlainFolder(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegularFile(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool NothingOrPlainFolder(const QString& path) {
    return !EntryPresent(path) || IsPlainFolder(path);
}

bool NothingOrRegularFile(const QString& path) {
    return !EntryPresent(path) || IsRegularFile(path);
}

namespace {
// The folders the program makes are writable by this user alone, whatever the umask lets
// through: another user's file or link in one of them would be opened with this user's rights,
// and the next start refuses such a program folder.
constexpr mode_t kOwnFolderMode = 0755;
} // namespace

void MakeFolderPath(const QString& path) {
    const QString folder = QDir::cleanPath(path);
    if (IsFolder(folder))
        return;
    const QString parent = QFileInfo(folder).path();
    if (parent != folder)
        MakeFolderPath(parent);
    if (::mkdir(QFile::encodeName(folder).constData(), kOwnFolderMode) != 0) {
        const int e = errno;
        // Something else in the folder's place (a file, a pipe, a link that points nowhere).
        if (e == EEXIST)
            throw sheet::Error(sheet::err::PathFileAccess,
                               QStringLiteral("%1 is not a folder").arg(folder));
        throw sheet::systemError(e, QStringLiteral("Cannot create folder %1").arg(folder));
    }
}

void MakeFolder(const QString& path) {
    if (path.isEmpty())
        throw sheet::Error(sheet::err::PathNotFound, QStringLiteral("Empty folder name"));
    const QByteArray native = QFile::encodeName(QDir::toNativeSeparators(path));
    if (::mkdir(native.constData(), kOwnFolderMode) != 0) {
        const int saved = errno;
        // A missing parent folder is a path that is not there, not a missing file.
        const int number =
            saved == ENOENT ? sheet::err::PathNotFound : sheet::numberFromErrno(saved);
        throw sheet::Error(number, QStringLiteral("Cannot create folder %1").arg(path));
    }
}

} // namespace lib
