#include "files/backup/zip_archive.h"

#include "lib/files.h"
#include "sheet/atomic_file.h"
#include "sheet/error.h"
#include "sheet/io/file_bytes.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace files {
namespace {

QString zipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

QString archiveErrorText(zip_t* archive) {
    return QString::fromUtf8(zip_error_strerror(zip_get_error(archive)));
}

// Opens the archive at path for reading through the file opener every reader passes (so that
// a file the read guard refuses is never read), with the zip library's flags. Null with code
// set when the library refuses it; throws ZipFailure when the file cannot be opened.
zip_t* openArchive(const QString& path, int flags, int& code) {
    int fd = -1;
    try {
        const sheet::FileDescriptor opened = sheet::openPlainFile(path);
        fd = ::fcntl(opened.get(), F_DUPFD_CLOEXEC, 0);
    } catch (const sheet::Error& error) {
        // Said within a sentence of the caller's, which ends it.
        QString why = error.message();
        if (why.endsWith(QLatin1Char('.')))
            why.chop(1);
        throw ZipFailure(why);
    }
    FILE* file = fd < 0 ? nullptr : ::fdopen(fd, "rb");
    if (file == nullptr) {
        const int e = errno;
        if (fd >= 0)
            ::close(fd);
        throw ZipFailure(
            QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(e))));
    }
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_filep_create(file, 0, -1, &error);
    if (source == nullptr) {
        std::fclose(file);
        code = zip_error_code_zip(&error);
        zip_error_fini(&error);
        return nullptr;
    }
    // Owns the source from here when it opens; frees it (and the file) when it does not.
    zip_t* archive = zip_open_from_source(source, flags, &error);
    if (archive == nullptr) {
        zip_source_free(source);
        code = zip_error_code_zip(&error);
    }
    zip_error_fini(&error);
    return archive;
}

// The first name an archive holds twice, compared as the archive's consistency check compares
// them; empty when none is found.
QString firstNameHeldTwice(const QString& path) {
    int code = 0;
    zip_t* archive = openArchive(path, ZIP_RDONLY, code);
    if (!archive)
        return {};
    QString twice;
    QSet<QByteArray> seen;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count && twice.isEmpty(); ++i) {
        const char* name = zip_get_name(archive, zip_uint64_t(i), 0);
        if (!name)
            continue;
        const QByteArray bytes(name);
        if (seen.contains(bytes))
            twice = QString::fromUtf8(bytes);
        seen.insert(bytes);
    }
    zip_discard(archive);
    return twice;
}

// What an entry kept as found although damaged says of itself.
constexpr char kStoredDamaged[] = "kept as found: not a readable workbook";

// The archive's file and its folder synced, so that a power cut after this keeps it whole.
void syncArchive(const QString& path, const QString& shown) {
    const QByteArray native = QFile::encodeName(path);
    const sheet::FileDescriptor fd(::open(native.constData(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0 || ::fsync(fd.get()) != 0 || !lib::SyncFolder(QFileInfo(path).path()))
        throw ZipFailure(
            QStringLiteral("%1: %2").arg(shown, QString::fromLocal8Bit(std::strerror(errno))));
}

// An entry's file, read piece by piece as libzip asks for it while the archive is written.
struct FileSource {
    const ZipEntryFile* entry = nullptr;
    QString* failure = nullptr; // the first reason a file could not be read, for the caller
    int* filesDone = nullptr;
    const std::function<void(int)>* tell = nullptr;
    std::optional<sheet::FileDescriptor> fd;
    qint64 done = 0;
    zip_error_t error{};
};

zip_int64_t failSource(FileSource& source, int zipError, const QString& why) {
    zip_error_set(&source.error, zipError, 0);
    if (source.failure->isEmpty())
        *source.failure = QStringLiteral("%1: %2").arg(source.entry->name, why);
    return -1;
}

zip_int64_t fileSourceCallback(void* state, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
    auto& source = *static_cast<FileSource*>(state);
    switch (cmd) {
    case ZIP_SOURCE_OPEN: {
        try {
            source.fd.emplace(sheet::openPlainFile(source.entry->path));
        } catch (const sheet::Error& error) {
            return failSource(source, ZIP_ER_OPEN, QString::fromUtf8(error.what()));
        }
        struct stat st {};
        if (::fstat(source.fd->get(), &st) != 0 || st.st_size != source.entry->size)
            return failSource(source, ZIP_ER_CHANGED,
                              QStringLiteral("the file changed while it was backed up"));
        source.done = 0;
        return 0;
    }
    case ZIP_SOURCE_READ: {
        const qint64 left = source.entry->size - source.done;
        const size_t want = size_t(qMin<zip_uint64_t>(len, zip_uint64_t(left)));
        if (want == 0)
            return 0;
        ssize_t got = 0;
        do
            got = ::read(source.fd->get(), data, want);
        while (got < 0 && errno == EINTR);
        if (got < 0)
            return failSource(source, ZIP_ER_READ, QString::fromLocal8Bit(std::strerror(errno)));
        if (got == 0)
            return failSource(source, ZIP_ER_CHANGED,
                              QStringLiteral("the file changed while it was backed up"));
        source.done += got;
        return got;
    }
    case ZIP_SOURCE_CLOSE:
        source.fd.reset();
        ++*source.filesDone;
        if (*source.tell)
            (*source.tell)(*source.filesDone);
        return 0;
    case ZIP_SOURCE_STAT: {
        zip_stat_t* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, len, &source.error);
        if (!st)
            return -1;
        zip_stat_init(st);
        st->size = zip_uint64_t(source.entry->size);
        st->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&source.error, data, len);
    case ZIP_SOURCE_FREE:
        zip_error_fini(&source.error);
        delete &source;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return ZIP_SOURCE_SUPPORTS_READABLE;
    default:
        zip_error_set(&source.error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

} // namespace

ZipFailure::ZipFailure(const QString& message) : std::runtime_error(message.toStdString()) {}

ZipFolderNotSynced::ZipFolderNotSynced(const QString& message) : ZipFailure(message) {}

ZipDuplicateEntry::ZipDuplicateEntry(const QString& entryName)
    : ZipFailure(QStringLiteral("%1 is in the archive twice").arg(entryName)), name(entryName) {}

namespace {

// Writes the archive at path, a hidden temporary: its failures name shown, the archive the
// user asked for.
void writeArchiveAt(const QString& path, const QString& shown,
                    const std::vector<ZipEntryFile>& entries,
                    const std::function<void(int)>& filesDone, ZipPacking packing) {
    int code = 0;
    const QByteArray native = QFile::encodeName(path);
    zip_t* archive = zip_open(native.constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive)
        throw ZipFailure(QStringLiteral("%1: %2").arg(shown, zipErrorText(code)));
    // The files are read when the archive is closed; entries and failure outlive that.
    QString failure;
    int done = 0;
    for (const ZipEntryFile& entry : entries) {
        auto* state = new FileSource;
        state->entry = &entry;
        state->failure = &failure;
        state->filesDone = &done;
        state->tell = &filesDone;
        zip_error_init(&state->error);
        zip_source_t* source = zip_source_function(archive, fileSourceCallback, state);
        if (!source)
            delete state;
        const zip_int64_t index = source ? zip_file_add(archive, entry.name.toUtf8().constData(),
                                                        source, ZIP_FL_ENC_UTF_8)
                                         : -1;
        // Deflate's fastest level: the default (its best) takes several times as long.
        if (index >= 0 && packing == ZipPacking::Quick &&
            zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 1) != 0) {
            const QString why = archiveErrorText(archive);
            zip_discard(archive);
            throw ZipFailure(QStringLiteral("%1: %2").arg(entry.name, why));
        }
        if (index >= 0 && entry.storedDamaged &&
            zip_file_set_comment(archive, zip_uint64_t(index), kStoredDamaged,
                                 zip_uint16_t(sizeof kStoredDamaged - 1), 0) != 0) {
            const QString why = archiveErrorText(archive);
            zip_discard(archive);
            throw ZipFailure(QStringLiteral("%1: %2").arg(entry.name, why));
        }
        if (index < 0) {
            const QString why = archiveErrorText(archive);
            if (source)
                zip_source_free(source);
            zip_discard(archive);
            throw ZipFailure(QStringLiteral("%1: %2").arg(entry.name, why));
        }
    }
    if (zip_close(archive) != 0) {
        const QString why = failure.isEmpty() ? archiveErrorText(archive) : failure;
        zip_discard(archive);
        throw ZipFailure(failure.isEmpty() ? QStringLiteral("%1: %2").arg(shown, why) : why);
    }
    syncArchive(path, shown);
}

} // namespace

void WriteZipArchive(const QString& path, const std::vector<ZipEntryFile>& entries,
                     const std::function<void(int)>& filesDone, ZipPacking packing) {
    // Under the hidden name a save gives its temporary file (the zip library's own temporary
    // beside it is hidden too), so that what a killed write leaves is told from any file of
    // the user's by its name alone.
    QString folder;
    try {
        sheet::writeFileAtomically(path, [&](const QString& temporary) {
            writeArchiveAt(temporary, path, entries, filesDone, packing);
        });
        folder = QFileInfo(sheet::linkTargetOf(path)).path();
    } catch (const sheet::Error& error) {
        throw ZipFailure(error.message());
    }
    // The rename is on disk before the archive is said to be saved.
    if (!lib::SyncFolder(folder))
        throw ZipFolderNotSynced(QStringLiteral("the folder %1 cannot be synced: %2")
                                     .arg(folder, QString::fromLocal8Bit(std::strerror(errno))));
}

ZipReader::ZipReader(const QString& path) {
    int code = 0;
    archive_ = openArchive(path, ZIP_RDONLY | ZIP_CHECKCONS, code);
    if (!archive_ && code == ZIP_ER_EXISTS) {
        const QString twice = firstNameHeldTwice(path);
        if (!twice.isEmpty())
            throw ZipDuplicateEntry(twice);
    }
    if (!archive_)
        throw ZipFailure(zipErrorText(code));
}

ZipReader::~ZipReader() {
    zip_discard(archive_);
}

int ZipReader::entryCount() const {
    const zip_int64_t count = zip_get_num_entries(archive_, 0);
    return count < 0 ? 0 : int(qMin<zip_int64_t>(count, 1 << 30));
}

QString ZipReader::entryName(int index) const {
    // Raw bytes, so that control characters are seen as they are stored.
    const char* name = zip_get_name(archive_, zip_uint64_t(index), ZIP_FL_ENC_RAW);
    return name ? QString::fromUtf8(name) : QString();
}

qint64 ZipReader::entrySize(int index) const {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive_, zip_uint64_t(index), 0, &stat) != 0 ||
        !(stat.valid & ZIP_STAT_SIZE))
        return -1;
    return stat.size > zip_uint64_t(INT64_MAX) ? INT64_MAX : qint64(stat.size);
}

bool ZipReader::entryStoredDamaged(int index) const {
    zip_uint32_t length = 0;
    const char* comment = zip_file_get_comment(archive_, zip_uint64_t(index), &length, 0);
    return comment && QByteArray(comment, qsizetype(length)) == kStoredDamaged;
}

QByteArray ZipReader::readEntry(int index, qint64 limit) const {
    QByteArray bytes;
    readEntryInto(index, limit, bytes);
    return bytes;
}

void ZipReader::readEntryInto(int index, qint64 limit, QByteArray& bytes) const {
    bytes.resize(0); // keeps what it holds room for
    const qint64 claimed = entrySize(index);
    if (claimed < 0)
        throw ZipFailure(QStringLiteral("the entry cannot be read"));
    if (claimed > limit)
        throw ZipFailure(QStringLiteral("the entry is too large"));
    zip_file_t* file = zip_fopen_index(archive_, zip_uint64_t(index), 0);
    if (!file)
        throw ZipFailure(archiveErrorText(archive_));
    bytes.reserve(qsizetype(claimed));
    char buffer[65536];
    for (;;) {
        const zip_int64_t got = zip_fread(file, buffer, sizeof buffer);
        if (got < 0) {
            const QString why = QString::fromUtf8(zip_error_strerror(zip_file_get_error(file)));
            zip_fclose(file);
            throw ZipFailure(why);
        }
        if (got == 0)
            break;
        if (bytes.size() + got > limit) {
            zip_fclose(file);
            throw ZipFailure(QStringLiteral("the entry is too large"));
        }
        bytes.append(buffer, qsizetype(got));
    }
    // Closing reports a CRC that does not match what was read.
    const int closed = zip_fclose(file);
    if (closed != 0)
        throw ZipFailure(zipErrorText(closed));
    if (bytes.size() != claimed)
        throw ZipFailure(QStringLiteral("the entry's size does not match"));
}

} // namespace files
