#include "sheet/book.h"

#include "sheet/atomic_file.h"
#include "sheet/error.h"
#include "sheet/excel97_writer.h"
#include "sheet/io/file_bytes.h"
#include "sheet/io/native_reader.h"
#include "sheet/io/native_writer.h"

namespace sheet {

int Book::Read(const QString& path) {
    const QByteArray bytes = readWholeFile(path);
    // Everything goes into a separate book first, so that a damaged file changes nothing.
    Book fresh;
    fresh.setLocale(locale_);
    try {
        readNativeWorkbook(bytes, fresh);
    } catch (const Error& e) {
        throw Error(e.number(), QStringLiteral("%1: %2").arg(path, e.message()));
    }
    // Nothing can fail from here on. The old contents go first, so that the book about to
    // be thrown away does not rebuild its formula dependencies for them.
    sheets_.clear();
    swapContents(fresh);
    fileName_ = path;
    return kFileTypeOwn;
}

void Book::Write(const QString& path, int type) const {
    switch (type) {
    case kFileTypeOwn:
        writeFileAtomically(path, nativeWorkbookBytes(*this));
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
