#pragma once

#include <QString>

#include <memory>
#include <vector>

namespace sheet {

class Book;
struct Formula;

// Parses, prints and evaluates formulas, and keeps track of which cells depend on which,
// so that a change recomputes only its dependents, and only when they are read.
// Every formula of a circular reference evaluates to #VALUE!.
class FormulaEngine {
public:
    explicit FormulaEngine(Book& book);
    ~FormulaEngine();
    FormulaEngine(const FormulaEngine&) = delete;
    FormulaEngine& operator=(const FormulaEngine&) = delete;

    // Text with or without the leading "="; local uses the book's list and decimal separators.
    // Throws Error(err::BadFormula) when the text is no formula.
    std::unique_ptr<Formula> parse(const QString& text, bool local, int sheet, int row,
                                   int col) const;
    QString text(const Formula& formula, bool local, int sheet, int row, int col) const;
    // The formula as a copy of its cell rowDelta rows away holds it.
    std::unique_ptr<Formula> copied(const Formula& formula, int rowDelta) const;

    void formulaSet(int sheet, int row, int col);      // the cell now holds a formula
    void formulaRemoving(int sheet, int row, int col); // the cell's formula is about to go
    void valueChanged(int sheet, int row, int col);    // a constant changed or was cleared
    void evaluate(int sheet, int row, int col);        // brings a dirty formula cell up to date
    void sheetsChanged();                              // sheets added or removed
    void reset();                                      // the whole book was replaced
    // The whole book was replaced by contents whose formulas' marks are already right (a book
    // just read: every formula out of date): only the dependencies are found again, on need.
    void forgetDependencies();
    void recalcAll();

    // Rows r1..r2 of columns c1..c2 were deleted and the cells below moved up (the book has
    // moved them already). References follow the moved cells; references to deleted cells
    // become #REF!; formulas whose values may change are brought up to date on their next read.
    void rowsDeleted(int sheet, int c1, int c2, int r1, int r2);
    // Rows r1..r2 of columns c1..c2 were reordered by a sort: new row r1 + i holds what old row
    // oldRowOf[i] held. A formula moved with its row has its relative rows shifted as a copy
    // would have them; references from elsewhere keep their cells.
    void rowsSorted(int sheet, int c1, int c2, int r1, int r2, const std::vector<int>& oldRowOf);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace sheet
