/*
 * Reads a workbook keeping only chosen cells, then tells whether their values stand without a full
 * read. ReadValues's callback parses the raw bytes, records which kept formulas were left out and
 * which were read, and points the book at the kept set; knowsEveryKeptCell checks both lists.
 */
#include "sheet/values_read.h"

#include "sheet/book.h"
#include "sheet/io/native_reader.h"
#include "sheet/io/workbook_file_read.h"
#include "sheet/sheet_data.h"

#include <algorithm>

namespace sheet {

namespace {

// True when every cell of the reference's rectangle is kept; a wholly kept row is passed without
// checking its columns.
bool KeepsEveryCellOf(const CellsToKeep& kept, const FormulaRef& ref) {
    if (ref.invalid)
        return true; // #REF!: it reads no cell
    for (int row = ref.row1; row <= ref.row2; ++row) {
        if (kept.keepsWholeRow(ref.sheet, row))
            continue;
        for (int col = ref.col1; col <= ref.col2; ++col)
            if (!kept.keeps(ref.sheet, row, col))
                return false;
    }
    return true;
}

} // namespace

ValuesRead ReadValues(const QString& path, const LocaleRecord& locale, const CellsToKeep& kept) {
    ValuesRead read;
    read.book =
        ReadWorkbookFile(path, locale, read.stamp, [&](const QByteArray& bytes, Book& book) {
            LookFormulas formulas = readNativeValues(bytes, book, kept);
            read.formulas = std::move(formulas.left);
            read.formulasRead = std::move(formulas.read);
            // Book::Kept returns this pointer, so kept must outlive the book.
            book.kept_ = &kept;
        });
    return read;
}

bool ValuesRead::knowsEveryKeptCell() const {
    if (!formulas.empty())
        return false;
    const CellsToKeep* kept = book->Kept();
    // The formula engine reads a formula's cells straight from the book, past the look's
    // guard: every cell a formula read may read must be kept.
    return std::all_of(formulasRead.begin(), formulasRead.end(), [&](const CellPos& at) {
        // Positions are 1-based: row 2, column 3 sits at rows[1][2].
        const Formula& formula = *book->sheetData(at.sheet)
                                      .rows[std::size_t(at.row - 1)][std::size_t(at.col - 1)]
                                      .formula;
        return std::all_of(formula.refs.begin(), formula.refs.end(),
                           [kept](const FormulaRef& ref) { return KeepsEveryCellOf(*kept, ref); });
    });
}

} // namespace sheet
