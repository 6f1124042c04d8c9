// Feeds arbitrary bytes to the own-format workbook reader. The header's length and checksum
// are put right first, so that the fuzzer explores the contents rather than the checksum
// (the checksum itself is covered by the unit tests). A file that reads must write back and
// read again to the same bytes. The check that keeps no cells must refuse exactly what the
// reading refuses, with the same error.
#include "sheet/book.h"
#include "sheet/error.h"
#include "sheet/formula_engine.h"
#include "sheet/io/crc32.h"
#include "sheet/io/native_reader.h"
#include "sheet/io/native_writer.h"

#include <QtEndian>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (bytes.size() >= 20) {
        qToLittleEndian(quint32(bytes.size() - 20), bytes.data() + 12);
        quint32 crc = sheet::crc32(bytes.constData() + 8, 8);
        crc = sheet::crc32(bytes.constData() + 20, bytes.size() - 20, crc);
        qToLittleEndian(crc, bytes.data() + 16);
    }
    bool checkRefused = false;
    QString checked;
    try {
        sheet::checkNativeWorkbook(bytes);
    } catch (const sheet::Error& e) {
        checkRefused = true;
        checked = e.message();
    }
    sheet::Book book;
    try {
        sheet::readNativeWorkbook(bytes, book);
    } catch (const sheet::Error& e) {
        if (!checkRefused || checked != e.message())
            std::abort();
        return 0;
    }
    if (checkRefused)
        std::abort();
    QByteArray first;
    try {
        book.engine().reset();
        first = sheet::nativeWorkbookBytes(book);
    } catch (const sheet::Error&) {
        return 0;
    }
    sheet::Book again;
    sheet::readNativeWorkbook(first, again);
    if (sheet::nativeWorkbookBytes(again) != first)
        std::abort();
    return 0;
}
