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
    // Why one sync is enough: the marker was synced before the first file of the set was
    // written, and it goes only after this returns "". A kill or power cut before then leaves
    // the marker standing, so the next start writes the whole set again from the archive (also
    // synced before the marker), whatever of it reached the disk; a failed sync keeps the
    // marker the same way. The folders' descriptors were opened before any file was written,
    // so a write that failed on its way to the disk since then is reported here.
    std::set<dev_t> synced;
    for (const auto& [folder, fd] : folders_) {
        struct stat st {};
        if (fd.get() < 0)
            return QStringLiteral("%1 cannot be synced").arg(folder);
        if (::fstat(fd.get(), &st) != 0)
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
