#include "sheet/file_stamp.h"

#include "sheet/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <sys/stat.h>

namespace sheet {
namespace {

QString cleanPathOf(const QString& path) {
    return path.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

qint64 nanoseconds(const timespec& t) {
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Anything where a save of path would write (through its links): a link leading nowhere is
// nothing yet, as the save makes the file it names.
bool somethingAt(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 || errno != ENOENT;
}

} // namespace

FileStamp::Identity FileStamp::identityOf(const QString& path) {
    Identity id;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return id;
    id.present = true;
    id.device = st.st_dev;
    id.inode = st.st_ino;
    id.size = st.st_size;
    id.modifiedNs = nanoseconds(st.st_mtim);
    id.changedNs = nanoseconds(st.st_ctim);
    return id;
}

void FileStamp::Take(const QString& path) {
    path_ = cleanPathOf(path);
    identity_ = path_.isEmpty() ? Identity{} : identityOf(path_);
}

void FileStamp::TakeUnread(const QString& path) {
    Take(path);
    if (identity_.present || (!path_.isEmpty() && somethingAt(path_)))
        Clear();
}

void FileStamp::Clear() {
    path_.clear();
    identity_ = {};
}

bool FileStamp::Names(const QString& path) const {
    return !path_.isEmpty() && cleanPathOf(path) == path_;
}

bool FileStamp::Replaced() const {
    if (path_.isEmpty())
        return false;
    // A file removed since holds nothing newer: a save brings it back.
    const Identity now = identityOf(path_);
    return now.present && !(now == identity_);
}

bool FileStamp::Unchanged() const {
    return !path_.isEmpty() && identity_.present && identityOf(path_) == identity_;
}

QString FileStamp::IdentityText() const {
    if (!identity_.present)
        return QStringLiteral("absent");
    return QStringLiteral("%1.%2.%3.%4.%5")
        .arg(qulonglong(identity_.device))
        .arg(qulonglong(identity_.inode))
        .arg(qlonglong(identity_.size))
        .arg(identity_.modifiedNs)
        .arg(identity_.changedNs);
}

void FileStamp::CheckNotReplaced(const QString& path) const {
    if (Names(path) && Replaced())
        throw Error(err::ReplacedSince, ReplacedSinceText(QFileInfo(path).fileName()));
}

void FileStamp::CheckSaveTo(const QString& path) const {
    // A copy of no file (its read failed or was skipped, or it was built here) holds nothing of
    // what stands at path: it may make the file, never replace one.
    if (path_.isEmpty()) {
        if (somethingAt(path))
            throw Error(err::ReplacedSince, NotReadText(QFileInfo(path).fileName()));
        return;
    }
    if (Names(path)) {
        CheckNotReplaced(path);
        return;
    }
    // Another name for the very file held (a link to it, or the file moved since, which
    // changes only its change time) is no other file.
    const auto heldFileAt = [this](const QString& at) {
        const Identity there = identityOf(at);
        return identity_.present && there.present && there.device == identity_.device &&
               there.inode == identity_.inode && there.size == identity_.size &&
               there.modifiedNs == identity_.modifiedNs;
    };
    if (somethingAt(path) && !heldFileAt(path))
        throw Error(err::ReplacedSince,
                    NotReadHereText(QFileInfo(path).fileName(), QFileInfo(path_).fileName()));
}

void FileStamp::CheckBeforeSave(const QString& path) {
    CheckSaveTo(path);
    if (!Names(path))
        Take(path);
}

void FileStamp::FollowRename(const FileStamp& before, const FileStamp& after) {
    if (before.path_.isEmpty() || path_ != before.path_)
        return;
    if (identity_ == before.identity_) {
        *this = after;
        return;
    }
    path_ = after.path_;
}

QString ReplacedSinceText(const QString& file) {
    const QString br = QStringLiteral("\r\n");
    return QStringLiteral("%1 is NOT saved.").arg(file) + br + br +
           QStringLiteral("The file was replaced since it was read here (by a restore, or "
                          "another way): your changes were made on the earlier file, and "
                          "saving them would undo what replaced it.") +
           br + br + QStringLiteral("Nothing was written: your changes stay in the window.");
}

QString NotReadText(const QString& file) {
    const QString br = QStringLiteral("\r\n");
    return QStringLiteral("%1 is NOT saved.").arg(file) + br + br +
           QStringLiteral("The file that stands under this name could not be read here, and "
                          "saving would write over it: it is kept as it is.") +
           br + br + QStringLiteral("Nothing was written: your changes stay in the window.");
}

QString NotReadHereText(const QString& file, const QString& held) {
    const QString br = QStringLiteral("\r\n");
    return QStringLiteral("%1 is NOT saved.").arg(file) + br + br +
           QStringLiteral("Your changes were made on %1. The file that stands under this name "
                          "was never read here, and saving them would write over it.")
               .arg(held) +
           br + br + QStringLiteral("Nothing was written: your changes stay in the window.");
}

} // namespace sheet
