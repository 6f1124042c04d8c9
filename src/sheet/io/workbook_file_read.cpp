#include "sheet/io/workbook_file_read.h"

#include "sheet/book.h"
#include "sheet/error.h"
#include "sheet/file_stamp.h"
#include "sheet/io/file_bytes.h"

#include <atomic>
#include <new>

namespace sheet {

namespace {

std::atomic<const BytesReadWatch*> bytesReadWatch{nullptr};

QByteArray readWorkbookBytes(const QString& path) {
    QByteArray bytes = readWholeFile(path);
    if (const BytesReadWatch* watch = bytesReadWatch.load(std::memory_order_acquire))
        (*watch)(path, bytes.size());
    return bytes;
}

} // namespace

void SetBytesReadWatchForTests(const BytesReadWatch* watch) {
    bytesReadWatch.store(watch, std::memory_order_release);
}

std::unique_ptr<Book>
ReadWorkbookFile(const QString& path, const LocaleRecord& locale, FileStamp& stamp,
                 const std::function<void(const QByteArray&, Book&)>& decode) {
    // The reading's budget keeps within what a book of the file's size needs; a machine short
    // of even that gets the same answer as a file asking too much.
    const auto tooLarge = [&path] {
        return Error(err::BadFile,
                     QStringLiteral("%1: contents too large for the file's size").arg(path));
    };
    // Stamped before reading: a file replaced meanwhile is then taken as replaced since (its
    // save refused), never the other way round.
    stamp.Take(path);
    QByteArray bytes;
    try {
        bytes = readWorkbookBytes(path);
    } catch (const std::bad_alloc&) {
        throw tooLarge();
    }
    // Everything goes into a separate book first, so that a damaged file changes nothing.
    // The locale comes from the caller: the program's default may be set meanwhile on the
    // main thread.
    auto fresh = std::make_unique<Book>(locale);
    try {
        decode(bytes, *fresh);
    } catch (const Error& e) {
        throw Error(e.number(), QStringLiteral("%1: %2").arg(path, e.message()), e.kind());
    } catch (const std::bad_alloc&) {
        throw tooLarge();
    }
    return fresh;
}

} // namespace sheet
