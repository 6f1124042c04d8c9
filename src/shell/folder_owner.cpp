#include "shell/folder_owner.h"

#include "lib/messages.h"
#include "lib/notices.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <map>
#include <mutex>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace shell {
namespace {

// The user and group database's answers are not for several threads at once, and reading ahead
// looks at files from several.
std::mutex& databaseLock() {
    static std::mutex lock;
    return lock;
}

QString groupName(gid_t gid) {
    const std::lock_guard<std::mutex> held(databaseLock());
    const group* found = ::getgrgid(gid);
    if (found != nullptr && found->gr_name != nullptr && *found->gr_name != '\0')
        return QStringLiteral("the group %1 (group id %2)")
            .arg(QString::fromLocal8Bit(found->gr_name))
            .arg(gid);
    return QStringLiteral("the group with the group id %1").arg(gid);
}

QString linkTarget(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    QByteArray target(4096, '\0');
    const ssize_t length = ::readlink(native.constData(), target.data(), size_t(target.size()));
    return length < 0 ? QStringLiteral("?") : QFile::decodeName(target.left(length));
}

const QString& endLine() {
    static const QString line = lib::kLineBreak + QStringLiteral("Nothing was written; therefore "
                                                                 "program will be terminated");
    return line;
}

void refuseOfAnotherUser(const QString& folder, uid_t owner) {
    const QString br = lib::kLineBreak;
    const QString name = UserName(owner);
    lib::ShowMessage(
        QStringLiteral("The program folder  %1  belongs to the user %2.").arg(folder, name) + br +
        br +
        QStringLiteral("The program runs only in a folder of the user who starts it, the "
                       "administrator included: the folder's files and links are its owner's, "
                       "and nothing in it is opened with the rights of another user.") +
        br + br + QStringLiteral("Start the program as the user %1.").arg(name) + endLine());
}

void refuseWritableByOthers(const QString& folder, const QString& writers) {
    const QString br = lib::kLineBreak;
    lib::ShowMessage(
        QStringLiteral("The program folder  %1  may be written by %2.").arg(folder, writers) + br +
        br +
        QStringLiteral("The program runs only in folders that no other user may write, the "
                       "administrator included: a file or link another user put there would be "
                       "opened with the rights of the user who starts the program.") +
        br + br +
        QStringLiteral("Let only its owner write in the folder (chmod go-w  %1 ), then start the "
                       "program again.")
            .arg(folder) +
        endLine());
}

void refuseLink(const QString& folder) {
    const QString br = lib::kLineBreak;
    lib::ShowMessage(
        QStringLiteral("The program folder  %1  is a link to  %2 .")
            .arg(folder, linkTarget(folder)) +
        br + br +
        QStringLiteral("The program uses only its own folders, never a link in a folder's place: "
                       "through a link, the files of a folder of another user would be opened "
                       "with the rights of the user who starts the program.") +
        br + br +
        QStringLiteral("Put the folder itself in the place of the link, then start the program "
                       "again.") +
        endLine());
}

// Who besides the owner and the entry's group a POSIX access list lets write it: "the user ..."
// or "the users of the group ..." for the first named entry that lets another user write; empty
// for none. Its writes count only as far as the list's mask lets them, which the mode's group
// bits show: the caller asks only when those let write.
QString accessListWriter(const AccessListReader& read, uid_t self) {
    // The kernel's form: a version, then entries of a tag, the permissions and an id.
    constexpr quint32 kVersion = 2;
    constexpr quint16 kNamedUser = 0x02, kNamedGroup = 0x08, kWrite = 0x02;
    const ssize_t needed = read(nullptr, 0);
    if (needed < 4)
        return {};
    QByteArray list(needed, '\0');
    const ssize_t size = read(list.data(), size_t(list.size()));
    if (size < 4 || qFromLittleEndian<quint32>(list.constData()) != kVersion)
        return {};
    for (ssize_t at = 4; at + 8 <= size; at += 8) {
        const char* entry = list.constData() + at;
        const auto tag = qFromLittleEndian<quint16>(entry);
        const auto permissions = qFromLittleEndian<quint16>(entry + 2);
        const auto id = qFromLittleEndian<quint32>(entry + 4);
        if ((permissions & kWrite) == 0)
            continue;
        if (tag == kNamedUser && uid_t(id) != self)
            return QStringLiteral("the user ") + UserName(uid_t(id));
        if (tag == kNamedGroup && GroupHoldsAnotherUser(gid_t(id), self))
            return QStringLiteral("the users of ") + groupName(gid_t(id));
    }
    return {};
}

// Looks at one folder as it stands (the program folder itself through the links of its path:
// it is the folder the program was started from).
bool folderIsOwn(const QString& folder, bool top) {
    const QByteArray native = QFile::encodeName(folder);
    struct stat st {};
    if ((top ? ::stat(native.constData(), &st) : ::lstat(native.constData(), &st)) != 0)
        return true;
    if (S_ISLNK(st.st_mode)) {
        refuseLink(folder);
        return false;
    }
    if (!S_ISDIR(st.st_mode))
        return true;
    if (st.st_uid != ::geteuid()) {
        refuseOfAnotherUser(folder, st.st_uid);
        return false;
    }
    const QString writers = OtherWriters(st, [&](void* into, size_t room) {
        const char* name = "system.posix_acl_access";
        return top ? ::getxattr(native.constData(), name, into, room)
                   : ::lgetxattr(native.constData(), name, into, room);
    });
    if (!writers.isEmpty()) {
        refuseWritableByOthers(folder, writers);
        return false;
    }
    return true;
}

} // namespace

QString UserName(uid_t uid) {
    const std::lock_guard<std::mutex> held(databaseLock());
    const passwd* user = ::getpwuid(uid);
    if (user != nullptr && user->pw_name != nullptr && *user->pw_name != '\0')
        return QStringLiteral("%1 (user id %2)")
            .arg(QString::fromLocal8Bit(user->pw_name))
            .arg(uid);
    return QStringLiteral("with the user id %1").arg(uid);
}

QString OtherWriters(const struct stat& st, const AccessListReader& readAccessList) {
    const uid_t self = ::geteuid();
    if ((st.st_mode & S_IWOTH) != 0)
        return QStringLiteral("every user");
    if ((st.st_mode & S_IWGRP) == 0)
        return {};
    if (GroupHoldsAnotherUser(st.st_gid, self))
        return QStringLiteral("the users of ") + groupName(st.st_gid);
    return accessListWriter(readAccessList, self);
}

namespace {

bool lookUpGroupHoldsAnotherUser(gid_t gid, uid_t user) {
    const group* found = ::getgrgid(gid);
    if (found == nullptr)
        return true;
    QList<QByteArray> members;
    for (char** member = found->gr_mem; member != nullptr && *member != nullptr; ++member)
        members << QByteArray(*member);
    for (const QByteArray& member : members) {
        const passwd* named = ::getpwnam(member.constData());
        if (named == nullptr || named->pw_uid != user)
            return true;
    }
    bool other = false;
    ::setpwent();
    while (const passwd* each = ::getpwent()) {
        if (each->pw_gid == gid && each->pw_uid != user) {
            other = true;
            break;
        }
    }
    ::endpwent();
    return other;
}

} // namespace

bool GroupHoldsAnotherUser(gid_t gid, uid_t user) {
    // Looked up once a run for each group: every file of a folder may ask.
    static std::map<std::pair<gid_t, uid_t>, bool> known;
    const std::lock_guard<std::mutex> held(databaseLock());
    const auto key = std::make_pair(gid, user);
    const auto found = known.find(key);
    if (found != known.end())
        return found->second;
    const bool other = lookUpGroupHoldsAnotherUser(gid, user);
    known.emplace(key, other);
    return other;
}

bool ProgramFoldersAreOwn(const QStringList& folders) {
    bool top = true;
    for (const QString& each : folders) {
        // Without a closing "/", which would lead a look at the folder through a link.
        const QString folder = QDir::cleanPath(QDir(each).absolutePath());
        if (!folderIsOwn(folder, top))
            return false;
        top = false;
    }
    return true;
}

} // namespace shell
