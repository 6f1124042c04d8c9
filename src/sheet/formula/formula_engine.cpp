#include "sheet/formula_engine.h"

#include "sheet/book.h"
#include "sheet/error.h"
#include "sheet/formula/formula.h"

namespace sheet {

struct FormulaEngine::Impl {
    Book* book = nullptr;
};

FormulaEngine::FormulaEngine(Book& book) : d(std::make_unique<Impl>()) { d->book = &book; }
FormulaEngine::~FormulaEngine() = default;

std::unique_ptr<Formula> FormulaEngine::parse(const QString& text, bool, int, int, int) const {
    auto f = std::make_unique<Formula>();
    f->canonical = text.startsWith(u'=') ? text.mid(1) : text;
    return f;
}

QString FormulaEngine::text(const Formula& formula, bool, int, int, int) const {
    return formula.canonical;
}

void FormulaEngine::formulaSet(int sheet, int row, int col) {
    d->book->cellForWrite(sheet, row, col).dirty = true;
}
void FormulaEngine::formulaRemoving(int, int, int) {}
void FormulaEngine::valueChanged(int, int, int) {}
void FormulaEngine::evaluate(int sheet, int row, int col) {
    Cell& cell = d->book->cellForWrite(sheet, row, col);
    cell.value = Value::fromError(ErrorCode::Name);
    cell.dirty = false;
}
void FormulaEngine::sheetsChanged() {}
void FormulaEngine::reset() {}
void FormulaEngine::recalcAll() {}
void FormulaEngine::rowsMoved(int, int, int, const std::vector<int>&) {}
void FormulaEngine::rowsSorted(int, int, int, const std::vector<int>&) {}

} // namespace sheet
