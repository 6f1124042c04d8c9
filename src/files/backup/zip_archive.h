#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <stdexcept>
#include <vector>

struct zip;

namespace files {

// A zip archive that cannot be written, opened or read; what() says why in plain words.
class ZipFailure : public std::runtime_error {
public:
    explicit ZipFailure(const QString& message);
};

// An archive that names one entry twice: which of its files is meant cannot be told.
class ZipDuplicateEntry : public ZipFailure {
public:
    explicit ZipDuplicateEntry(const QString& name);
    QString name;
};

// The archive is whole in its place, but its folder could not be synced: the rename into
// place might not last through a power cut.
class ZipFolderNotSynced : public ZipFailure {
public:
    explicit ZipFolderNotSynced(const QString& message);
};

struct ZipEntryFile {
    QString name;    // stored as given: the caller passes bare file names
    QString path;    // the regular file read into it
    qint64 size = 0; // its size when it was checked; a file that differs fails the archive
    // Kept as found although it does not read as a workbook: the archive says so of the entry,
    // so that its restore leaves it out and names it instead of refusing the whole archive.
    bool storedDamaged = false;
};

// Writes a new archive with the entries in order, each read from its file while the archive
// is written, so that no more than a piece of one file is held at a time. Only a regular file
// (or a link to one) of the size given is read. The archive is written to a hidden temporary
// file beside path (where path's links lead), named as a save names its temporary, and renamed
// into place when complete, so a failure leaves an older archive of
// the same name as it was; the complete archive and its folder are synced before this returns.
// filesDone, when given, is called with the number of entries read so far. Throws ZipFailure
// (ZipFolderNotSynced when only the folder's sync failed).
// Smallest packs the entries as tightly as the zip library can; Quick packs them several times
// faster into a somewhat larger archive, for one made while the user waits on something else.
enum class ZipPacking { Smallest, Quick };
void WriteZipArchive(const QString& path, const std::vector<ZipEntryFile>& entries,
                     const std::function<void(int)>& filesDone = {},
                     ZipPacking packing = ZipPacking::Smallest);

// An archive opened for reading, checked for consistency when it is opened.
class ZipReader {
public:
    // Opened as every file the program reads is (sheet::openPlainFile), so that the read guard
    // may refuse it. Throws ZipFailure (ZipDuplicateEntry).
    explicit ZipReader(const QString& path);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    int entryCount() const;
    QString entryName(int index) const;
    // The size the archive's directory claims for the entry, before it is read.
    qint64 entrySize(int index) const;
    // Reads the entry whole and checks its CRC. Throws ZipFailure when it is damaged, or when
    // it holds more than limit bytes (checked while reading, whatever the directory claims).
    QByteArray readEntry(int index, qint64 limit) const;
    // The same into bytes, whose room is used again: entries read one after another take no
    // new memory each.
    void readEntryInto(int index, qint64 limit, QByteArray& bytes) const;
    // True when the archive says the entry was kept as found although damaged.
    bool entryStoredDamaged(int index) const;

private:
    zip* archive_ = nullptr;
};

} // namespace files
