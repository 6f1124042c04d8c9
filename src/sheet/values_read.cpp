#include "sheet/values_read.h"

#include "sheet/book.h"
#include "sheet/io/native_reader.h"
#include "sheet/io/workbook_file_read.h"

#include <algorithm>

namespace sheet {

ValuesRead ReadValues(const QString& path, const LocaleRecord& locale, const CellsToKeep& kept) {
    ValuesRead read;
    read.book =
        ReadWorkbookFile(path, locale, read.stamp, [&](const QByteArray& bytes, Book& book) {
            read.formulas = readNativeValues(bytes, book, kept);
            book.kept_ = &kept;
        });
    return read;
}

bool ValuesRead::knowsEveryKeptCell() const {
    const CellsToKeep* kept = book->Kept();
    return std::none_of(formulas.begin(), formulas.end(), [kept](const CellPos& at) {
        return kept->keeps(at.sheet, at.row, at.col);
    });
}

} // namespace sheet
