/*
 * Reads and writes the contents of single cells on a Book: values, display texts, type codes and
 * formulas. Every read goes through value(), which has the formula engine evaluate a dirty formula
 * cell first, so each getter sees a current result. Plain values are stored through putValue and
 * formulas through putFormula. Both detach any old formula through the engine before storing, then
 * report the change to the engine and call notifyCellsChanged. A cell that was never written reads
 * as empty and is not created by reading.
 */
#include "sheet/book.h"

#include "sheet/error.h"
#include "sheet/formula/formula.h"
#include "sheet/formula_engine.h"
#include "sheet/number_format.h"

namespace sheet {

// An absent cell yields an empty Value and nothing is created. A formula cell marked dirty is
// evaluated on demand, so this const read can still start computation.
Value Book::value(int sheet, int row, int col) const {
    checkAddress(sheet, row, col);
    const Cell* cell = sheets_[sheet - 1]->find(row, col);
    if (!cell)
        return {};
    if (cell->formula && cell->dirty)
        engine_->evaluate(sheet, row, col);
    return cell->value();
}

double Book::NumberSRC(int sheet, int row, int col) const {
    const Value v = value(sheet, row, col);
    // Logical values count as numbers and give their stored number; text, error and blank all give
    // 0.0.
    return v.isNumber() || v.isBool() ? v.number : 0.0;
}

QString Book::TextSRC(int sheet, int row, int col) const {
    return displayText(sheet, row, col);
}

// Codes are 0 for blank, 1 for number or logical, 2 for text or error. A formula cell gives the
// negated code, and a formula with an empty result gives -1. For example, a formula returning text
// gives -2.
int Book::TypeSRC(int sheet, int row, int col) const {
    checkAddress(sheet, row, col);
    const Cell* cell = sheets_[sheet - 1]->find(row, col);
    if (!cell)
        return 0;
    const Value v = value(sheet, row, col);
    int type = 0;
    switch (v.kind) {
    case ValueKind::Empty:
        type = 0;
        break;
    case ValueKind::Number:
    case ValueKind::Boolean:
        type = 1;
        break;
    case ValueKind::Text:
    case ValueKind::Error:
        // An error is never taken for a number by callers that test for one.
        type = 2;
        break;
    }
    if (cell->formula)
        return type == 0 ? -1 : -type;
    return type;
}

QString Book::displayText(int sheet, int row, int col) const {
    const Value v = value(sheet, row, col);
    switch (v.kind) {
    case ValueKind::Empty:
        return {};
    case ValueKind::Text:
        return v.text;
    case ValueKind::Boolean:
        return v.number != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case ValueKind::Error:
        return errorText(v.error);
    case ValueKind::Number:
        break;
    }
    // Only numbers get this far. If no cell is stored, style 0 supplies the number format.
    const Cell* cell = sheets_[sheet - 1]->find(row, col);
    return formatNumber(v.number, styles_.at(cell ? cell->style : 0).numberFormat);
}

QString Book::formatNumber(double number, const QString& numberFormat) const {
    return sheet::formatNumber(number, numberFormat, locale_.decimalSeparator);
}

// Writing an empty value where no cell exists returns early, so clearing a blank never creates
// storage.
void Book::putValue(int sheet, int row, int col, Value value) {
    checkAddress(sheet, row, col);
    SheetData& s = *sheets_[sheet - 1];
    Cell* existing = s.find(row, col);
    if (!existing && value.isEmpty())
        return;
    Cell& cell = existing ? *existing : cellForWrite(sheet, row, col);
    if (cell.formula)
        removeFormula(sheet, cell, row, col);
    cell.setValue(std::move(value));
    // The cell now holds a literal value, so nothing is left to evaluate.
    cell.dirty = false;
    engine_->valueChanged(sheet, row, col);
    syncLinkedObjects(sheet, row, col);
    notifyCellsChanged();
}

// The engine is told before the formula is reset, so the formula is still there when
// formulaRemoving runs.
void Book::removeFormula(int sheet, Cell& cell, int row, int col) {
    engine_->formulaRemoving(sheet, row, col);
    cell.formula.reset();
    cell.dirty = false;
}

void Book::SetNumberSRC(int sheet, int row, int col, double number) {
    putValue(sheet, row, col, Value::fromNumber(number));
}

void Book::SetTextSRC(int sheet, int row, int col, const QString& text) {
    // Empty text is stored as an empty Value, so putValue can skip creating a cell.
    putValue(sheet, row, col, text.isEmpty() ? Value{} : Value::fromText(text));
}

void Book::setValue(int sheet, int row, int col, const Value& value) {
    putValue(sheet, row, col, value);
}

QString Book::FormulaSRC(int sheet, int row, int col) const {
    checkAddress(sheet, row, col);
    const Cell* cell = sheets_[sheet - 1]->find(row, col);
    if (!cell || !cell->formula)
        return {};
    // The false argument asks the engine for the non-local form of the text, and true asks for the
    // local form; both get a leading '='.
    return QLatin1Char('=') + engine_->text(*cell->formula, false, sheet, row, col);
}

QString Book::FormulaLocalSRC(int sheet, int row, int col) const {
    checkAddress(sheet, row, col);
    const Cell* cell = sheets_[sheet - 1]->find(row, col);
    if (!cell || !cell->formula)
        return {};
    return QLatin1Char('=') + engine_->text(*cell->formula, true, sheet, row, col);
}

namespace {
void putFormula(Book& book, int sheet, int row, int col, std::unique_ptr<Formula> formula) {
    // A look computes only the formulas it read, whose cells it keeps: a formula set in it
    // could read the cells it left out.
    if (book.Kept())
        throw CellNotRead(sheet, row, col);
    // Any old formula is detached first. The value is then cleared and the cell marked dirty, so
    // the next value() call evaluates the new formula.
    Cell& cell = book.cellForWrite(sheet, row, col);
    if (cell.formula)
        book.engine().formulaRemoving(sheet, row, col);
    cell.formula = std::move(formula);
    cell.clearValue();
    cell.dirty = true;
    book.engine().formulaSet(sheet, row, col);
    book.notifyCellsChanged();
}
} // namespace

void Book::SetFormulaSRC(int sheet, int row, int col, const QString& formula) {
    checkAddress(sheet, row, col);
    putFormula(*this, sheet, row, col, engine_->parse(formula, false, sheet, row, col));
}

void Book::SetFormulaLocalSRC(int sheet, int row, int col, const QString& formula) {
    checkAddress(sheet, row, col);
    putFormula(*this, sheet, row, col, engine_->parse(formula, true, sheet, row, col));
}

void Book::CopyFormulaSRC(int sheet, int row, int col, int toRow) {
    checkAddress(sheet, row, col);
    checkAddress(sheet, toRow, col);
    // A missing cell or one without a formula throws BadArgument. The copy is shifted by toRow -
    // row rows.
    const Cell* from = sheets_[sheet - 1]->find(row, col);
    if (!from || !from->formula)
        throw Error(err::BadArgument,
                    QStringLiteral("No formula to copy at R%1C%2").arg(row).arg(col));
    // Copied before the target cell is made: making it may move the source in memory.
    putFormula(*this, sheet, toRow, col, engine_->copied(*from->formula, toRow - row));
}

} // namespace sheet
