#include "files/backup/durable_set.h"

#include "lib/files.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

DurableFileSet::DurableFileSet(const std::map<QString, std::set<QString>>& namesByFolder) {
    for (const auto& [folder, names] : namesByFolder) {
        folders_.emplace_back(folder,
                              sheet::FileDescriptor(::open(QFile::encodeName(folder).constData(),
                                                           O_RDONLY | O_DIRECTORY | O_CLOEXEC)));
        sheet::removeLeftoverTemporariesOf(folder, QSet<QString>(names.begin(), names.end()));
    }
}

DurableFileSet::~DurableFileSet() {
    for (std::size_t i = 0; i < staged_.size(); ++i) {
        if (!inPlace_[i])
            ::unlink(QFile::encodeName(staged_[i].temporary).constData());
    }
}

void DurableFileSet::stage(const QString& path, const QByteArray& contents) {
    staged_.push_back(sheet::stageFileUnsynced(path, contents));
    inPlace_.push_back(false);
}

void DurableFileSet::putInPlace(int index) {
    inPlace_[std::size_t(index)] = true; // a failed rename removes the temporary itself
    sheet::putStagedFileInPlace(staged_[std::size_t(index)]);
}

QString DurableFileSet::sync() {
    // No file was synced on its own. A kill or power cut before this sync ends leaves the
    // marker standing (it was synced before the first file was written): the next start writes
    // the whole set again from the archive, whatever of it reached the disk. So one sync of
    // each file system here, then each folder, and only then may the marker go.
    std::set<dev_t> synced;
    for (const auto& [folder, fd] : folders_) {
        struct stat st {};
        if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0)
            return QStringLiteral("%1 cannot be synced: %2")
                .arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
        if (synced.insert(st.st_dev).second && ::syncfs(fd.get()) != 0)
            return QStringLiteral("%1 cannot be synced: %2")
                .arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
    }
    for (const auto& [folder, fd] : folders_) {
        if (!lib::SyncFolder(folder))
            return QStringLiteral("%1 cannot be synced").arg(folder);
    }
    return {};
}

} // namespace files
