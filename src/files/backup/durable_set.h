#pragma once

#include "sheet/atomic_file.h"
#include "sheet/io/file_bytes.h"

#include <QString>

#include <map>
#include <set>
#include <vector>

namespace files {

// The files a restore writes, made durable together: each is written whole to a temporary file
// beside the file it replaces, then all are put in place, then one sync makes the whole set
// durable. What stands in each folder is the program's own, so that a killed run of the set is
// cleared by the next one.
class DurableFileSet {
public:
    // folders: those of every file the set replaces. Temporaries that earlier runs left there
    // for the files named go, each folder read once.
    DurableFileSet(const std::map<QString, std::set<QString>>& namesByFolder);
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
