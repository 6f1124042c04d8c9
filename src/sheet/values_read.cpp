#include "sheet/values_read.h"

#include "sheet/book.h"
#include "sheet/io/native_reader.h"
#include "sheet/io/workbook_file_read.h"

namespace sheet {

ValuesRead ReadValues(const QString& path, const LocaleRecord& locale, const CellsToKeep& kept) {
    ValuesRead read;
    read.book =
        ReadWorkbookFile(path, locale, read.stamp, [&](const QByteArray& bytes, Book& book) {
            read.formulas = readNativeValues(bytes, book, kept);
            book.KeepOnly(&kept);
        });
    return read;
}

} // namespace sheet
