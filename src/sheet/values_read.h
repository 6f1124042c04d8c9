#pragma once

#include "sheet/cells_to_keep.h"
#include "sheet/file_stamp.h"
#include "sheet/formula/evaluator.h"
#include "sheet/locale_record.h"

#include <QString>

#include <memory>
#include <vector>

namespace sheet {

class Book;

// A look at the values of a workbook file, without its formulas but those it keeps when asked
// to: for a caller that needs a few cells, at a fraction of the cost of Book::Read.
struct ValuesRead {
    std::unique_ptr<Book> book;        // the file's kept cells; a formula left out is empty
    std::vector<CellPos> formulas;     // the kept cells whose formulas were not read
    std::vector<CellPos> formulasRead; // those whose formulas were (CellsToKeep::formulas)
    FileStamp stamp;                   // the file as it stood before it was read

    // False when a kept cell holds a formula that was not read, or one that reads a cell left
    // out: its value is known only to a whole reading.
    bool knowsEveryKeptCell() const;
};

// Reads path as Book::Read would, and throws what it would for the same file (a formula left
// out that would not parse too), keeping only the cells kept, which must outlive the book: it
// refuses every other cell (Book::Kept). Any thread may call it.
ValuesRead ReadValues(const QString& path, const LocaleRecord& locale, const CellsToKeep& kept);

} // namespace sheet
