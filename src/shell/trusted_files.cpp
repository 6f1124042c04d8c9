/*
 * Checks whether a file the program opens from its own folder may be read, and takes away other
 * users' write access on the user's own files. InstallTrustedFileGuard gives sheet::setReadGuard a
 * closure. For paths under the program folder, that closure asks UntrustedFileText for a reason
 * and throws sheet::Error carrying it; an empty reason lets the read go on. The guard and
 * NarrowOwnFilesOthersMayWrite both judge writers through OtherWriters. OtherWriters is fed the
 * file's POSIX access list, read from the descriptor that is already open.
 */
#include "shell/trusted_files.h"

#include "lib/messages.h"
#include "lib/notices.h"
#include "lib/text.h"
#include "sheet/error.h"
#include "sheet/file_guard.h"
#include "shell/folder_owner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace shell {
namespace {

// The extended attribute under which Linux keeps a file's POSIX access list. It is read with
// fgetxattr on the open descriptor, so the list judged belongs to the file already opened, not to
// whatever the path names later.
constexpr char kAccessList[] = "system.posix_acl_access";

QString ofAnotherUserText(const QString& path, uid_t owner) {
    const QString br = lib::kLineBreak;
    return QStringLiteral("%1 belongs to the user %2.").arg(path, UserName(owner)) + br + br +
           QStringLiteral("The program reads only files of the user who runs it: another user's "
                          "file is never taken for this user's records.") +
           br + br +
           QStringLiteral("If what it holds is yours, put a copy of your own in its place; else "
                          "remove it. Then try again.");
}

QString writableByOthersText(const QString& path, const QString& writers) {
    const QString br = lib::kLineBreak;
    return QStringLiteral("%1 may be written by %2.").arg(path, writers) + br + br +
           QStringLiteral("The program reads only files that no other user may write: what "
                          "another user wrote there would be taken for this user's records.") +
           br + br +
           QStringLiteral("Look at what it holds, let only its owner write it (chmod go-w  %1 ), "
                          "then try again.")
               .arg(path);
}

// folder always ends in '/' (InstallTrustedFileGuard appends it). So with folder "/prog/", the
// path "/prog2/a" is outside while "/prog/a" is inside. A relative path is made absolute before
// the test.
bool insideFolder(const QString& path, const QString& folder) {
    return QFileInfo(path).absoluteFilePath().startsWith(folder);
}

} // namespace

QString UntrustedFileText(const QString& path, int fd, const struct stat& st) {
    // Ownership is tested first: another user's file is refused for that alone, and its writers
    // are not looked at.
    if (st.st_uid != ::geteuid())
        return ofAnotherUserText(path, st.st_uid);
    // OtherWriters gets a reader for the access list, called with a buffer and its room. It
    // returns the text naming the other writers, and is empty when there are none.
    const QString writers = OtherWriters(
        st, [fd](void* into, size_t room) { return ::fgetxattr(fd, kAccessList, into, room); });
    return writers.isEmpty() ? QString() : writableByOthersText(path, writers);
}

void InstallTrustedFileGuard(const QString& programFolder) {
    // cleanPath removes a trailing slash and '..' steps. The '/' added after it stops a sibling
    // folder whose name starts the same way from counting as inside.
    const QString folder = QDir::cleanPath(QDir(programFolder).absolutePath()) + QLatin1Char('/');
    sheet::setReadGuard([folder](const QString& path, int fd, const struct stat& st) {
        if (!insideFolder(path, folder))
            return;
        const QString why = UntrustedFileText(path, fd, st);
        // The throw happens inside the guard call, before the reader reads anything. The text
        // becomes the error's message, which TrapStep shows.
        if (!why.isEmpty())
            throw sheet::Error(sheet::err::PermissionDenied, why);
    });
}

QStringList NarrowOwnFilesOthersMayWrite(const QStringList& folders, const QStringList& leftOut) {
    QStringList narrowed;
    for (const QString& each : folders) {
        const QString folder = QDir::cleanPath(each);
        DIR* dir = ::opendir(QFile::encodeName(folder).constData());
        if (dir == nullptr)
            continue;
        // readdir also yields '.', '..', folders and other non-regular entries. The fstat test
        // below passes only regular files, so the others are closed untouched.
        while (const dirent* entry = ::readdir(dir)) {
            const QString path = folder + QLatin1Char('/') + QFile::decodeName(entry->d_name);
            if (leftOut.contains(path))
                continue;
            // Opened without following a link and without waiting, so that only the regular
            // file itself is looked at and changed.
            const int fd = ::openat(::dirfd(dir), entry->d_name,
                                    O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0)
                continue;
            struct stat st {};
            // Each test must pass in turn: the file is regular, is the user's own, and has other
            // writers. The mask 07755 keeps the special bits and the owner's bits and clears group
            // and other write, e.g. 0666 becomes 0644. A file is listed only when fchmod
            // succeeded.
            if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
                !OtherWriters(st,
                              [fd](void* into, size_t room) {
                                  return ::fgetxattr(fd, kAccessList, into, room);
                              })
                     .isEmpty() &&
                ::fchmod(fd, st.st_mode & 07755) == 0)
                narrowed << path;
            ::close(fd);
        }
        ::closedir(dir);
    }
    // One box covers every folder's narrowed files, and no box appears when nothing was narrowed.
    if (!narrowed.isEmpty()) {
        const QString br = lib::kLineBreak;
        lib::ShowMessage(
            QStringLiteral("Other users could write these files of the program:") + br +
            lib::BoundedLines(narrowed, br) + br + br +
            QStringLiteral("Now only you may write them. Look at what they hold: another user "
                           "may have changed them."));
    }
    return narrowed;
}

} // namespace shell
