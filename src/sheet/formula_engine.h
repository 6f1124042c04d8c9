#pragma once

#include <QString>

#include <memory>
#include <vector>

namespace sheet {

class Book;
struct Formula;

// Parses, prints and evaluates formulas, and keeps track of which cells depend on which,
// so that a change recomputes only its dependents, and only when they are read.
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

    void formulaSet(int sheet, int row, int col);      // the cell now holds a formula
    void formulaRemoving(int sheet, int row, int col); // the cell's formula is about to go
    void valueChanged(int sheet, int row, int col);    // a constant changed or was cleared
    void evaluate(int sheet, int row, int col);        // brings a dirty formula cell up to date
    void sheetsChanged();                              // sheets added or removed
    void reset();                                      // the whole book was replaced
    void recalcAll();

    // Rows moved within a sheet: rowMap[r - 1] is the new row of old row r (0: deleted), in
    // columns c1..c2 (whole rows when c1 is 1 and c2 is kMaxCols). References into the moved
    // cells follow them; references to deleted cells become #REF!.
    void rowsMoved(int sheet, int c1, int c2, const std::vector<int>& rowMap);
    // Rows reordered by a sort: a formula moved with its row keeps its relative references
    // relative (they now point at the new row), its absolute ones fixed.
    void rowsSorted(int sheet, int c1, int c2, const std::vector<int>& rowMap);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace sheet
