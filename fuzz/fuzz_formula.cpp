// Feeds arbitrary text to the formula parser of a small book, then reads the value and prints
// the formula back; the canonical text must read back to the same formula.
#include "sheet/book.h"
#include "sheet/error.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

sheet::Book& book() {
    static sheet::Book* b = [] {
        auto* created = new sheet::Book;
        created->SetNumSheets(2);
        created->SetNumberSRC(1, 1, 1, 5);
        created->SetTextSRC(1, 2, 1, "12345");
        created->SetTextSRC(1, 3, 1, "abc");
        created->SetNumberSRC(1, 1, 2, 2.5);
        created->SetFormulaSRC(1, 2, 2, "=A1*2");
        created->SetFormulaSRC(1, 3, 2, "=IF(A3=\"\",\"\",COUNTA(A1:A3))");
        created->SetNumberSRC(2, 1, 1, 7);
        return created;
    }();
    return *b;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    sheet::Book& b = book();
    // The first byte chooses the cell, the locale and which entry point reads the text.
    const std::uint8_t mode = data[0];
    const int row = 4 + (mode & 7);
    const int col = 1 + ((mode >> 3) & 3);
    const bool local = mode & 0x20;
    b.setLocale(mode & 0x40 ? sheet::LocaleRecord{u';', u',', sheet::DateOrder::DayMonthYear, u'.'}
                            : sheet::LocaleRecord{});
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    try {
        if (local)
            b.SetFormulaLocalSRC(1, row, col, text);
        else
            b.SetFormulaSRC(1, row, col, text);
    } catch (const sheet::Error&) {
        return 0;
    }
    (void)b.TextSRC(1, row, col);
    (void)b.NumberSRC(1, 3, 2);
    const QString canonical = b.FormulaSRC(1, row, col);
    const QString localText = b.FormulaLocalSRC(1, row, col);
    b.SetFormulaSRC(1, row, col, canonical); // must read back
    if (b.FormulaSRC(1, row, col) != canonical)
        std::abort();
    b.SetFormulaLocalSRC(1, row, col, localText);
    if (b.FormulaSRC(1, row, col) != canonical)
        std::abort();
    b.ClearRange(row, col, row, col, 3);
    return 0;
}
