#include "sheet/atomic_file.h"

#include "sheet/error.h"
#include "sheet/file_guard.h"
#include "sheet/io/file_bytes.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <optional>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sheet {

namespace {
qint64 failAfterBytes = -1;

// Links followed before a chain is taken for a loop.
constexpr int kMaxLinks = 40;

[[noreturn]] void fail(int errnoValue, const QString& what) {
    throw systemError(errnoValue, what);
}

QString temporaryPathFor(const QString& path) {
    const QFileInfo info(path);
    return info.absolutePath() +
           QStringLiteral("/.%1.%2.tmp")
               .arg(info.fileName())
               .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}

// The file a message names: the path asked for, and where its links lead when they do.
QString nameOf(const QString& requested, const QString& target) {
    if (QFileInfo(requested).absoluteFilePath() == target)
        return target;
    return QStringLiteral("%1 (a link to %2)").arg(requested, target);
}

void checkFolder(const QString& requested, const QString& path) {
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.exists())
        throw Error(err::PathNotFound, QStringLiteral("Path not found: %1").arg(folder.filePath()));
    if (!folder.isDir())
        throw Error(err::PathNotFound, QStringLiteral("Not a folder: %1").arg(folder.filePath()));
    if (QFileInfo(path).isDir())
        throw Error(err::PathFileAccess,
                    QStringLiteral("%1 is a folder").arg(nameOf(requested, path)));
}

// Only a regular file is ever replaced: a device, a named pipe or a socket in its place (or at
// the end of its links) is refused as a folder is, before its mode could be copied.
void checkPlainOrMissing(const QString& requested, const QString& target) {
    struct stat st {};
    if (::lstat(QFile::encodeName(target).constData(), &st) != 0)
        return;
    if (!S_ISREG(st.st_mode))
        throw Error(err::PathFileAccess,
                    QStringLiteral("%1 is not a regular file").arg(nameOf(requested, target)));
}

// The permission bits the new file takes over from the one it replaces; none for a new file.
// A file that may not be written is refused, whoever runs the program.
std::optional<mode_t> keptPermissions(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::stat(native.constData(), &st) != 0)
        return std::nullopt;
    const bool writable = (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 &&
                          ::access(native.constData(), W_OK) == 0;
    if (!writable)
        throw Error(err::PermissionDenied, QStringLiteral("%1 is read-only").arg(path));
    return st.st_mode & 07777;
}

// The owner and group the new contents take: those of the folder they go in when an
// administrator writes (the folder's user keeps his files, whatever his administrator saved);
// anyone else makes them as his own. Never those of the file replaced: a file another user put
// there, or gave away, would stay his to rewrite after the user's save.
void keptOwner(SaveTarget& target) {
    struct stat st {};
    if (::geteuid() == 0 &&
        ::stat(QFile::encodeName(QFileInfo(target.path).absolutePath()).constData(), &st) == 0) {
        target.owner = st.st_uid;
        target.group = st.st_gid;
    }
}

// The bits every file the program writes gets, whatever the umask lets through: its owner alone
// writes it. A file replaced keeps what it let be read (a user's 0600 stays his alone), never
// another user's write, nor a special bit.
constexpr mode_t kOwnFileMode = 0644;
mode_t fileModeFor(const SaveTarget& target) {
    return target.mode ? ((*target.mode & 0755) | S_IRUSR | S_IWUSR) : kOwnFileMode;
}

// Where a save goes, checked before anything is written.
SaveTarget prepareTarget(const QString& requested) {
    SaveTarget target = saveTargetOf(requested);
    checkFileGuard(FileChange::Write, requested, target.path);
    keptOwner(target);
    removeLeftoverTemporaries(target.path);
    return target;
}

// Gives the temporary file the owner, group and permission bits it is to keep. Only an
// administrator gives a file to its folder's owner; the bits go last, as a change of owner
// clears some of them.
int takeOverOwnerAndMode(int fd, const SaveTarget& target) {
    struct stat st {};
    if (target.owner != uid_t(-1) && ::fstat(fd, &st) == 0 &&
        (st.st_uid != target.owner || st.st_gid != target.group) &&
        ::fchown(fd, target.owner, target.group) != 0)
        return errno;
    if (::fchmod(fd, fileModeFor(target)) != 0)
        return errno;
    return 0;
}

void renameInto(const QString& tmp, const QString& path) {
    if (std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(path).constData()) != 0) {
        const int e = errno;
        QFile::remove(tmp);
        fail(e, QStringLiteral("Cannot replace %1").arg(path));
    }
}
} // namespace

namespace {

// The names temporaryPathFor gives, for the file name that namePattern matches; also with the
// six letters or digits that the zip library adds for the file it writes before it renames it
// to the temporary's name.
QRegularExpression temporaryNamePattern(const QString& namePattern) {
    return QRegularExpression(QRegularExpression::anchoredPattern(
        QStringLiteral("\\.%1\\.[0-9a-f]{8}\\.tmp(\\.[A-Za-z0-9]{6})?").arg(namePattern)));
}

} // namespace

// What earlier saves of the file left when they were interrupted: regular files named exactly
// as temporaryPathFor names them, nothing else.
int removeLeftoverTemporaries(const QString& path) {
    const QFileInfo info(path);
    return removeLeftovers(
        info.absolutePath(), QStringLiteral(".") + info.fileName() + QStringLiteral(".*.tmp*"),
        temporaryNamePattern(QRegularExpression::escape(info.fileName())), false);
}

int removeLeftoverTemporariesIn(const QString& folder) {
    static const QRegularExpression pattern = temporaryNamePattern(QStringLiteral(".+"));
    return removeLeftovers(folder, QStringLiteral(".*.tmp*"), pattern, false);
}

QString linkTargetOf(const QString& path) {
    QString at = QFileInfo(path).absoluteFilePath();
    for (int i = 0; i < kMaxLinks; ++i) {
        struct stat st {};
        if (::lstat(QFile::encodeName(at).constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return at;
        // Only the user's own links (and the administrator's, who may write anywhere) lead a
        // save: one another user put in a folder he may write (where a link of the user's leads,
        // or a Desktop others may write) would turn the save onto a file of his choosing,
        // written with the rights of the user who saves.
        if (st.st_uid != ::geteuid() && st.st_uid != 0)
            throw Error(
                err::PermissionDenied,
                QStringLiteral("Cannot write %1: %2 is a link of another user").arg(path, at));
        at = QFileInfo(at).symLinkTarget();
    }
    fail(ELOOP, QStringLiteral("Cannot write %1").arg(path));
}

SaveTarget saveTargetOf(const QString& path) {
    SaveTarget t;
    t.path = linkTargetOf(path);
    checkFolder(path, t.path);
    checkPlainOrMissing(path, t.path);
    t.mode = keptPermissions(t.path);
    return t;
}

namespace {

// The entries of folder whose names match the wildcard filter, case aside (as a folder listing's
// name filter matches). Read straight from the folder: every save looks for its leftovers, and
// a listing that builds an entry for every file made saving a folder of thousands of files slow.
QStringList namesMatching(const QString& folder, const QString& nameFilter) {
    QStringList names;
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return names;
    const QByteArray filter = QFile::encodeName(nameFilter);
    // The filter's letters before its first wildcard: most names differ there already.
    const std::size_t literal = std::strcspn(filter.constData(), "*?[\\");
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        if (::strncasecmp(name, filter.constData(), literal) != 0)
            continue;
        if (::fnmatch(filter.constData(), name, FNM_CASEFOLD) == 0)
            names.append(QFile::decodeName(name));
    }
    ::closedir(dir);
    return names;
}

} // namespace

int removeLeftovers(const QString& folder, const QString& nameFilter,
                    const QRegularExpression& pattern, bool withFolders,
                    const std::function<bool(const QString& path)>& fileIsLeftover) {
    const QDir dir(folder);
    const QStringList names = namesMatching(folder, nameFilter);
    int removed = 0;
    for (const QString& name : names) {
        if (!pattern.match(name).hasMatch())
            continue;
        const QString path = dir.filePath(name);
        const QByteArray native = QFile::encodeName(path);
        struct stat st {};
        if (::lstat(native.constData(), &st) != 0)
            continue;
        if (S_ISREG(st.st_mode)) {
            if (fileIsLeftover && !fileIsLeftover(path))
                continue;
            ::unlink(native.constData());
            ++removed;
        } else if (withFolders && S_ISDIR(st.st_mode)) {
            QDir(path).removeRecursively(); // removes links inside, never what they point at
            ++removed;
        }
    }
    return removed;
}

void checkSaveAllowed(const QString& path) {
    const SaveTarget target = saveTargetOf(path);
    checkFileGuard(FileChange::Write, path, target.path);
}

void setWriteFailureAfterBytesForTests(qint64 bytes) {
    failAfterBytes = bytes;
}

namespace {

// Writes contents whole to a new temporary file beside target.path, with the owner and bits it
// is to keep; synced when sync is set. Its path; on a failure nothing of it is left.
QString writeTemporary(const QString& requested, const SaveTarget& target,
                       const QByteArray& contents, bool sync) {
    const QString tmp = temporaryPathFor(target.path);
    const QByteArray native = QFile::encodeName(tmp);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int e = errno;
        fail(e, QStringLiteral("Cannot write %1").arg(requested));
    }
    qint64 written = 0;
    int error = takeOverOwnerAndMode(fd, target);
    while (!error && written < contents.size()) {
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
    if (!error && sync && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && !error)
        error = errno;
    if (error) {
        ::unlink(native.constData());
        fail(error, QStringLiteral("Cannot write %1").arg(requested));
    }
    return tmp;
}

} // namespace

void writeFileAtomically(const QString& path, const QByteArray& contents) {
    const SaveTarget target = prepareTarget(path);
    renameInto(writeTemporary(path, target, contents, true), target.path);
}

StagedFile stageFileUnsynced(const QString& path, const QByteArray& contents) {
    SaveTarget target = saveTargetOf(path);
    checkFileGuard(FileChange::Write, path, target.path);
    keptOwner(target);
    return {writeTemporary(path, target, contents, false), target.path};
}

void putStagedFileInPlace(const StagedFile& staged) {
    renameInto(staged.temporary, staged.target);
}

int removeLeftoverTemporariesOf(const QString& folder, const QSet<QString>& fileNames) {
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("\\.(.+)\\.[0-9a-f]{8}\\.tmp(\\.[A-Za-z0-9]{6})?")));
    return removeLeftovers(
        folder, QStringLiteral(".*.tmp*"), pattern, false, [&fileNames](const QString& path) {
            const QRegularExpressionMatch match = pattern.match(QFileInfo(path).fileName());
            return fileNames.contains(match.captured(1));
        });
}

void writeFileAtomically(const QString& path, const std::function<void(const QString&)>& fill) {
    const SaveTarget target = prepareTarget(path);
    const QString tmp = temporaryPathFor(target.path);
    // Made first as its writer's alone: a library that fills it (and replaces it with a file of
    // its own) keeps the bits it finds, so that no other user may open it while it is filled,
    // whatever the umask.
    {
        const FileDescriptor made(::open(QFile::encodeName(tmp).constData(),
                                         O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                         0600));
        if (made.get() < 0 || ::fchmod(made.get(), 0600) != 0) {
            const int e = errno;
            if (made.get() >= 0)
                QFile::remove(tmp);
            fail(e, QStringLiteral("Cannot write %1").arg(path));
        }
    }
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
    const FileDescriptor filled(
        ::open(QFile::encodeName(tmp).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    const int error = filled.get() < 0 ? errno : takeOverOwnerAndMode(filled.get(), target);
    if (error) {
        QFile::remove(tmp);
        fail(error, QStringLiteral("Cannot write %1").arg(path));
    }
    renameInto(tmp, target.path);
}

} // namespace sheet
