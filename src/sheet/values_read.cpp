#include "sheet/values_read.h"

#include "sheet/book.h"
#include "sheet/error.h"
#include "sheet/io/file_bytes.h"
#include "sheet/io/native_reader.h"

#include <new>

namespace sheet {

ValuesRead ReadValues(const QString& path, const LocaleRecord& locale) {
    // The same answers as Book::Read: its budget, its error numbers, its messages.
    const auto tooLarge = [&path] {
        return Error(err::BadFile,
                     QStringLiteral("%1: contents too large for the file's size").arg(path));
    };
    ValuesRead read;
    read.stamp.Take(path);
    QByteArray bytes;
    try {
        bytes = readWholeFile(path);
    } catch (const std::bad_alloc&) {
        throw tooLarge();
    }
    read.book = std::make_unique<Book>(locale);
    try {
        read.formulas = readNativeValues(bytes, *read.book);
    } catch (const Error& e) {
        throw Error(e.number(), QStringLiteral("%1: %2").arg(path, e.message()));
    } catch (const std::bad_alloc&) {
        throw tooLarge();
    }
    return read;
}

} // namespace sheet
