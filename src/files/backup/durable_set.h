#pragma once

#include "sheet/atomic_file.h"
#include "sheet/io/file_bytes.h"

#include <QString>

#include <map>
#include <set>
#include <vector>

namespace files {

// The files a restore writes, made durable together: each is written whole, unsynced, to a
// temporary file beside the file it replaces (named as a save names it), renamed over it, and
// one sync at the end makes the whole set durable. The temporaries a killed run left are the
// program's own: the next run of the set removes them.
class DurableFileSet {
public:
    // namesByFolder: the names of the files the set replaces, by folder. Temporaries that
    // earlier runs left there for those files go, each folder read once.
    explicit DurableFileSet(const std::map<QString, std::set<QString>>& namesByFolder);
    ~DurableFileSet(); // temporaries never put in place go
    DurableFileSet(const DurableFileSet&) = delete;
    DurableFileSet& operator=(const DurableFileSet&) = delete;

    // Writes contents for path (checked as a save checks it) into its temporary; in place only
    // with putInPlace. Throws sheet::Error.
    void stage(const QString& path, const QByteArray& contents);
    int stagedCount() const { return int(staged_.size()); }
    // Puts the index-th staged file in place. Throws sheet::Error.
    void putInPlace(int index);
    // Makes every file put in place durable, with the folders that name them: "" when done,
    // else which folder failed and why.
    QString sync();

private:
    std::vector<sheet::StagedFile> staged_;
    std::vector<bool> inPlace_;
    // Each folder with a descriptor opened before anything is written, so that the sync of its
    // file system reports a write that failed later on its way to the disk.
    std::vector<std::pair<QString, sheet::FileDescriptor>> folders_;
};

} // namespace files
