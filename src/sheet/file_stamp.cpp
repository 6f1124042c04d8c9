#include "sheet/file_stamp.h"

#include "sheet/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace sheet {
namespace {

QString cleanPathOf(const QString& path) {
    return path.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

qint64 nanoseconds(const timespec& t) {
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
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

void FileStamp::CheckBeforeSave(const QString& path) {
    if (Names(path))
        CheckNotReplaced(path);
    else
        Take(path);
}

QString ReplacedSinceText(const QString& file) {
    const QString br = QStringLiteral("\r\n");
    return QStringLiteral("%1 is NOT saved.").arg(file) + br + br +
           QStringLiteral("The file was replaced since it was read here (by a restore, or "
                          "another way): your changes were made on the earlier file, and "
                          "saving them would undo what replaced it.") +
           br + br + QStringLiteral("Nothing was written: your changes stay in the window.");
}

} // namespace sheet
