#include "sheet/book.h"

#include "sheet/book_read_ahead.h"

#include "sheet/atomic_file.h"
#include "sheet/error.h"
#include "sheet/excel97_writer.h"
#include "sheet/io/native_reader.h"
#include "sheet/io/native_writer.h"
#include "sheet/io/workbook_file_read.h"
#include "sheet/values_read.h"

#include <atomic>

namespace sheet {

namespace {
std::atomic<const ReadWatch*> readWatch{nullptr};
} // namespace

void SetReadWatchForTests(const ReadWatch* watch) {
    readWatch.store(watch, std::memory_order_release);
}

int Book::Read(const QString& path) {
    if (readAhead_) {
        readAhead_->read(path);
        return kFileTypeOwn;
    }
    std::unique_ptr<Book> fresh = readDetached(path, locale_);
    // The old contents go first, so that the book about to be thrown away does not hold them
    // with this one's.
    sheets_.clear();
    takeRead(*fresh);
    return kFileTypeOwn;
}

std::unique_ptr<Book> Book::readDetached(const QString& path, const LocaleRecord& locale) {
    FileStamp read;
    std::unique_ptr<Book> fresh = ReadWorkbookFile(path, locale, read, readNativeWorkbook);
    fresh->fileName_ = path;
    fresh->stamp_ = read;
    if (const ReadWatch* watch = readWatch.load(std::memory_order_acquire))
        (*watch)(path);
    return fresh;
}

std::unique_ptr<Book> Book::readLookDetached(const QString& path, const LocaleRecord& locale,
                                             const CellsToKeep& cells) {
    ValuesRead look = ReadValues(path, locale, cells);
    if (!look.knowsEveryKeptCell())
        return readDetached(path, locale);
    look.book->fileName_ = path;
    look.book->stamp_ = look.stamp;
    if (const ReadWatch* watch = readWatch.load(std::memory_order_acquire))
        (*watch)(path);
    return std::move(look.book);
}

void Book::takeRead(Book& fresh) {
    // Nothing can fail from here on.
    const QString path = fresh.fileName_;
    swapContentsJustRead(fresh);
    fileName_ = path;
}

void Book::CheckSave(const QString& path) const {
    RefuseLook(err::WriteFailed);
    checkSaveAllowed(path);
    stamp_.CheckSaveTo(path);
}

void Book::FollowRename(const FileStamp& before, const FileStamp& after) {
    if (before.Names(fileName_))
        fileName_ = after.Path();
    stamp_.FollowRename(before, after);
}

void Book::SetFileName(const QString& path) {
    fileName_ = path;
    // Named after a file it did not read (laid out new, or from a template): it may make the
    // file where nothing stands, and never replaces one it did not read.
    if (!stamp_.Names(path))
        stamp_.TakeUnread(path);
}

void Book::SetFileName(const QString& path, const FileStamp& asFound) {
    fileName_ = path;
    if (asFound.Names(path))
        stamp_ = asFound;
    else
        stamp_.TakeUnread(path);
}

void Book::RefuseLook(int number) const {
    if (kept_)
        throw Error(number, QStringLiteral("A look at %1 holds only some of its cells: it is "
                                           "never written or printed")
                                .arg(fileName_));
}

void Book::Write(const QString& path, int type) const {
    RefuseLook(err::WriteFailed);
    switch (type) {
    case kFileTypeOwn:
        // The write guard's refusal (a restore's hold) goes before the stamp's: it says how to
        // settle what holds the file.
        checkSaveAllowed(path);
        stamp_.CheckBeforeSave(path);
        writeFileAtomically(path, nativeWorkbookBytes(*this));
        stamp_.Take(path);
        return;
    case kFileTypeExcel97:
        writeExcel97(*this, path);
        return;
    default:
        throw Error(err::UnsupportedType,
                    QStringLiteral("Cannot write %1 as file type %2").arg(path).arg(type));
    }
}

} // namespace sheet
