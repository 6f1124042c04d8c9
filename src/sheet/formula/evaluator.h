#pragma once

#include "sheet/formula/formula.h"
#include "sheet/locale_record.h"
#include "sheet/value.h"

#include <vector>

namespace sheet {

class Book;

struct CellPos {
    int sheet = 1, row = 1, col = 1;
};

// Computes one formula's value from the current values of the cells it reads, with Excel's
// rules for empty cells, texts, errors and the functions. It never evaluates another cell:
// a formula cell it reads that is still out of date is listed in pending(), and one that is
// being evaluated further down (a circular reference) in cycleHits(). The result counts only
// when nothing is pending.
class Evaluator {
public:
    explicit Evaluator(const Book& book);

    Value run(const Formula& formula);
    const std::vector<CellPos>& pending() const { return pending_; }
    const std::vector<CellPos>& cycleHits() const { return cycleHits_; }

private:
    Value eval(std::int32_t node);
    Value function(const FormulaNode& node);
    Value referenceValue(const FormulaRef& ref);
    Value read(int sheet, int row, int col);
    template <class Visit> void forEachArgument(const FormulaNode& node, Visit&& visit);
    template <class Visit> void forEachCell(const FormulaRef& ref, Visit&& visit);
    Value aggregate(const FormulaNode& node);
    Value logical(const FormulaNode& node);
    Value count(const FormulaNode& node, bool all);
    Value arithmetic(Operator op, const Value& l, const Value& r);
    Value compare(Operator op, const Value& l, const Value& r);
    // Scalar conversions; each gives an error value in place of the result on failure.
    bool toNumber(const Value& v, double& out, Value& error) const;
    bool toBool(const Value& v, bool& out, Value& error) const;
    QString toText(const Value& v) const;
    const FormulaNode& arg(const FormulaNode& fn, int i) const;
    std::int32_t argIndex(const FormulaNode& fn, int i) const;

    const Book& book_;
    const LocaleRecord& locale_;
    const Formula* formula_ = nullptr;
    std::vector<CellPos> pending_;
    std::vector<CellPos> cycleHits_;
};

} // namespace sheet
