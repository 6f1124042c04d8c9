#pragma once

#include "sheet/cells_to_keep.h"
#include "sheet/formula/evaluator.h"

#include <QByteArray>

#include <vector>

namespace sheet {

class Book;

// Reads a whole file of the component's own format into fresh, a newly made Book. Throws
// Error(err::BadFile) for a damaged, truncated or foreign file and Error(err::BadFileVersion)
// for one that needs a newer reader; fresh is then half-filled and must be thrown away.
// The formulas read are parsed and out of date, but their dependencies are not tracked until
// the formula engine is reset: hand fresh over with Book::swapContents, which does that.
void readNativeWorkbook(const QByteArray& bytes, Book& fresh);

// The kept cells of a look that hold formulas.
struct LookFormulas {
    std::vector<CellPos> left; // not read: their cells are empty
    std::vector<CellPos> read; // read and out of date, as a whole reading leaves them
};

// Reads the values of a file as readNativeWorkbook does, but keeps no formula but those of the
// kept cells when kept.formulas: the other formulas' cells are left empty and those among the
// kept cells are named. Of the other cells none is kept, but each is checked and counted as a
// reading checks and counts it, every formula parsed: it throws exactly what readNativeWorkbook
// throws for the same bytes. A reading for a look at a few cells takes a fraction of the time
// and memory of a whole one.
LookFormulas readNativeValues(const QByteArray& bytes, Book& fresh, const CellsToKeep& kept);

// Throws exactly what readNativeWorkbook throws for the same bytes, and counts the same memory
// against the same budget (lastNativeReadAccount), but keeps no cell or formula it reads: a
// check that a file reads as a workbook takes a fraction of the time and memory of a reading.
void checkNativeWorkbook(const QByteArray& bytes);

// The memory the last reading on this thread counted against its budget (bytes), and the
// budget the file's size allowed it. A reading that would go past the budget stops with
// err::BadFile.
struct NativeReadAccount {
    qint64 charged = 0;
    qint64 budget = 0;
};
NativeReadAccount lastNativeReadAccount();

// Whether bytes start like a file of the component's own format.
bool looksLikeNativeWorkbook(const QByteArray& bytes);

} // namespace sheet
