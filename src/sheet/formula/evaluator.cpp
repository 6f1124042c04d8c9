/*
 * Computes the value of one parsed formula against the book. run resets the per-run lists and
 * calls eval on the root node; eval dispatches by node kind and recurses into operands and
 * function arguments. Cell reads all go through read. A dirty formula cell that is being computed
 * is recorded in cycleHits_ and yields #VALUE!. Any other dirty formula cell is recorded in
 * pending_ and read as empty. Functions that take ranges walk them through forEachArgument, which
 * hands each value on with a flag telling whether it came from a reference.
 */
#include "sheet/formula/evaluator.h"

#include "sheet/book.h"
#include "sheet/formula/value_text.h"

#include <cmath>

namespace sheet {

namespace {
// kEmpty is what missing cells and pending formula cells read as; kCycle is what a cell still
// being computed reads as.
const Value kEmpty;
const Value kCycle = Value::fromError(ErrorCode::Value);

// Infinite and NaN results become #NUM!, e.g. 1e308*10.
Value numberResult(double n) {
    if (!std::isfinite(n))
        return Value::fromError(ErrorCode::Num);
    return Value::fromNumber(n);
}

// Gives the comparison order numbers < texts < logicals, so 5<"a" and "z"<FALSE are TRUE. Empties
// and errors never get here: compare substitutes or returns them first.
int typeRank(ValueKind k) {
    switch (k) {
    case ValueKind::Number:
        return 0;
    case ValueKind::Text:
        return 1;
    default:
        return 2; // Boolean
    }
}

// The tolerance is 4e-15 of the larger magnitude. For 0.1+0.2 against 0.3 the gap is about
// 5.6e-17, under the bound of 1.2e-15, so they are equal. Against 0 the bound is 0, so only an
// exact 0 equals 0.
bool nearlyEqual(double a, double b) {
    if (a == b)
        return true;
    // Spreadsheets compare to 15 significant digits, so 0.1 + 0.2 equals 0.3.
    return std::fabs(a - b) <= 1e-15 * std::max(std::fabs(a), std::fabs(b)) * 4;
}
} // namespace

Evaluator::Evaluator(const Book& book) : book_(book), locale_(book.locale()) {}

// formula_ points into the formula passed in, which must outlive this call.
Value Evaluator::run(const Formula& formula) {
    formula_ = &formula;
    pending_.clear();
    cycleHits_.clear();
    Value v = eval(formula.root);
    if (v.isEmpty())
        v = Value::fromNumber(0); // a formula showing an empty cell shows 0
    return v;
}

// A dirty formula cell is never read for its stale value: it either reports a cycle or is listed
// as pending and read as empty.
Value Evaluator::read(int sheet, int row, int col) {
    const Cell* cell = book_.sheetData(sheet).find(row, col);
    if (!cell)
        return kEmpty;
    if (cell->formula && cell->dirty) {
        if (cell->formula->inProgress) {
            cycleHits_.push_back({sheet, row, col});
            return kCycle;
        }
        pending_.push_back({sheet, row, col});
        return kEmpty;
    }
    return cell->value();
}

// Arguments are stored in one flat array: fn.a is where this node's list starts and i counts
// within it.
std::int32_t Evaluator::argIndex(const FormulaNode& fn, int i) const {
    return formula_->args[size_t(fn.a + i)];
}

const FormulaNode& Evaluator::arg(const FormulaNode& fn, int i) const {
    return formula_->nodes[size_t(argIndex(fn, i))];
}

// A ref to a sheet outside 1..NumSheets gives #REF!. A multi-cell area where one value is wanted
// gives #VALUE!.
Value Evaluator::referenceValue(const FormulaRef& ref) {
    if (ref.invalid || ref.sheet < 1 || ref.sheet > book_.NumSheets())
        return Value::fromError(ErrorCode::Ref);
    if (ref.row1 != ref.row2 || ref.col1 != ref.col2)
        return Value::fromError(ErrorCode::Value); // an area where one value is wanted
    return read(ref.sheet, ref.row1, ref.col1);
}

template <class Visit> void Evaluator::forEachCell(const FormulaRef& ref, Visit&& visit) {
    const SheetData& s = book_.sheetData(ref.sheet);
    // Clips to the used rows and to each row's length, so a whole-column ref visits only stored
    // cells; indexes are 1-based into 0-based vectors.
    const int lastRow = std::min(ref.row2, s.usedRowCount());
    for (int r = ref.row1; r <= lastRow; ++r) {
        const auto& row = s.rows[size_t(r - 1)];
        const int lastCol = std::min(ref.col2, int(row.size()));
        for (int c = ref.col1; c <= lastCol; ++c) {
            const Cell& cell = row[size_t(c - 1)];
            // Dirty formula cells go through read, so the pending and cycle rules hold inside
            // ranges too. Empty results and empty cells are not visited.
            if (cell.formula && cell.dirty) {
                const Value v = read(ref.sheet, r, c);
                if (!v.isEmpty())
                    visit(v, true);
            } else if (cell.hasValue()) {
                // The functions that walk a reference count its texts or skip them, and never
                // read one: a text is passed without its string, sparing a copy per cell.
                Value v;
                v.kind = cell.kind();
                v.number = cell.number();
                v.error = cell.error();
                visit(v, true);
            }
        }
    }
}

// Calls visit(value, fromReference) for every value of the arguments: each non-empty cell of
// a reference, and the value of every other argument.
template <class Visit> void Evaluator::forEachArgument(const FormulaNode& fn, Visit&& visit) {
    for (int i = 0; i < fn.count; ++i) {
        std::int32_t index = argIndex(fn, i);
        // Parentheses are unwrapped, so SUM((A1:A3)) still walks the cells rather than asking for
        // one value.
        while (formula_->nodes[size_t(index)].kind == NodeKind::Paren)
            index = formula_->nodes[size_t(index)].a;
        const FormulaNode& n = formula_->nodes[size_t(index)];
        if (n.kind == NodeKind::Reference) {
            const FormulaRef& ref = formula_->refs[size_t(n.a)];
            // A bad reference is passed on as a direct #REF! value, so aggregates stop on it and
            // COUNT does not count it.
            if (ref.invalid || ref.sheet < 1 || ref.sheet > book_.NumSheets())
                visit(Value::fromError(ErrorCode::Ref), false);
            else
                forEachCell(ref, visit);
        } else if (n.kind != NodeKind::Missing) {
            // Missing arguments are skipped: SUM(1,,2) is 3.
            visit(eval(index), false);
        }
    }
}

// Logicals become 1 or 0 and empty becomes 0. Text is parsed with the book's locale, and
// unparsable text gives #VALUE!. An error value is handed back unchanged through error.
bool Evaluator::toNumber(const Value& v, double& out, Value& error) const {
    switch (v.kind) {
    case ValueKind::Number:
    case ValueKind::Boolean:
        out = v.number;
        return true;
    case ValueKind::Empty:
        out = 0;
        return true;
    case ValueKind::Text:
        if (auto n = textToNumber(v.text, locale_)) {
            out = *n;
            return true;
        }
        error = Value::fromError(ErrorCode::Value);
        return false;
    case ValueKind::Error:
        error = v;
        return false;
    }
    return false;
}

// Only the texts TRUE and FALSE convert, in any case; "yes" gives #VALUE!.
bool Evaluator::toBool(const Value& v, bool& out, Value& error) const {
    switch (v.kind) {
    case ValueKind::Number:
    case ValueKind::Boolean:
        out = v.number != 0;
        return true;
    case ValueKind::Empty:
        out = false;
        return true;
    case ValueKind::Text:
        if (v.text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0) {
            out = true;
            return true;
        }
        if (v.text.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0) {
            out = false;
            return true;
        }
        error = Value::fromError(ErrorCode::Value);
        return false;
    case ValueKind::Error:
        error = v;
        return false;
    }
    return false;
}

QString Evaluator::toText(const Value& v) const {
    switch (v.kind) {
    case ValueKind::Number:
        // Numbers take the locale's decimal separator, so 1.5 may read "1,5". Empty and error
        // values give an empty string.
        return numberToFormulaText(v.number, locale_.decimalSeparator);
    case ValueKind::Boolean:
        return v.number != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case ValueKind::Text:
        return v.text;
    default:
        return {};
    }
}

Value Evaluator::eval(std::int32_t index) {
    const FormulaNode& n = formula_->nodes[size_t(index)];
    switch (n.kind) {
    case NodeKind::Number:
        return Value::fromNumber(n.number);
    case NodeKind::Text:
        return Value::fromText(formula_->texts[size_t(n.a)]);
    case NodeKind::Boolean:
        return Value::fromBool(n.code != 0);
    case NodeKind::ErrorLiteral:
        return Value::fromError(ErrorCode(n.code));
    case NodeKind::Reference:
        return referenceValue(formula_->refs[size_t(n.a)]);
    case NodeKind::Name:
        // Names are never resolved here: every name reads as #NAME?.
        return Value::fromError(ErrorCode::Name);
    case NodeKind::Missing:
        return {};
    case NodeKind::Paren:
        return eval(n.a);
    case NodeKind::Unary: {
        Value v = eval(n.a);
        // Unary plus returns its operand untouched, even text, while minus converts it: -"3" is
        // -3.
        if (Operator(n.code) == Operator::Plus)
            return v;
        double x = 0;
        Value error;
        if (!toNumber(v, x, error))
            return error;
        return Value::fromNumber(-x);
    }
    case NodeKind::Binary: {
        // Both sides are evaluated before the operator is looked at. When both are errors, the
        // left one is returned.
        const Value l = eval(n.a);
        const Value r = eval(n.b);
        const auto op = Operator(n.code);
        if (op >= Operator::Equal && op <= Operator::GreaterEqual)
            return compare(op, l, r);
        return arithmetic(op, l, r);
    }
    case NodeKind::Function:
        return function(n);
    }
    return {};
}

Value Evaluator::arithmetic(Operator op, const Value& l, const Value& r) {
    if (l.isError())
        return l;
    if (r.isError())
        return r;
    if (op == Operator::Concat)
        return Value::fromText(toText(l) + toText(r));
    double a = 0, b = 0;
    Value error;
    if (!toNumber(l, a, error) || !toNumber(r, b, error))
        return error;
    switch (op) {
    case Operator::Add:
        return numberResult(a + b);
    case Operator::Subtract:
        return numberResult(a - b);
    case Operator::Multiply:
        return numberResult(a * b);
    case Operator::Divide:
        // An empty or zero divisor gives #DIV/0!.
        if (b == 0)
            return Value::fromError(ErrorCode::Div0);
        return numberResult(a / b);
    default:
        return Value::fromError(ErrorCode::Value);
    }
}

Value Evaluator::compare(Operator op, const Value& lIn, const Value& rIn) {
    if (lIn.isError())
        return lIn;
    if (rIn.isError())
        return rIn;
    // An empty cell stands for 0, "" or FALSE, whichever the other side is.
    auto stand = [](const Value& other) {
        switch (other.kind) {
        case ValueKind::Text:
            return Value::fromText(QString());
        case ValueKind::Boolean:
            return Value::fromBool(false);
        default:
            return Value::fromNumber(0);
        }
    };
    // When both sides are empty, both become 0 and compare equal.
    const Value l = lIn.isEmpty() ? stand(rIn) : lIn;
    const Value r = rIn.isEmpty() ? stand(lIn) : rIn;
    int c = 0;
    const int lr = typeRank(l.kind), rr = typeRank(r.kind);
    if (lr != rr) {
        c = lr < rr ? -1 : 1;
    } else if (l.isText()) {
        // Texts compare case-insensitively, so "abc"="ABC" is TRUE; the result is folded to -1, 0
        // or 1.
        c = l.text.compare(r.text, Qt::CaseInsensitive);
        c = c < 0 ? -1 : (c > 0 ? 1 : 0);
    } else {
        c = nearlyEqual(l.number, r.number) ? 0 : (l.number < r.number ? -1 : 1);
    }
    bool result = false;
    switch (op) {
    case Operator::Equal:
        result = c == 0;
        break;
    case Operator::NotEqual:
        result = c != 0;
        break;
    case Operator::Less:
        result = c < 0;
        break;
    case Operator::Greater:
        result = c > 0;
        break;
    case Operator::LessEqual:
        result = c <= 0;
        break;
    case Operator::GreaterEqual:
        result = c >= 0;
        break;
    default:
        break;
    }
    return Value::fromBool(result);
}

// With all set (COUNTA), every visited value counts, errors and texts included. Otherwise numbers
// count, and so do direct logicals and numeric texts: COUNT(TRUE,"2","x") is 2, while cells
// holding TRUE or the text "2" count nothing.
Value Evaluator::count(const FormulaNode& fn, bool all) {
    double n = 0;
    forEachArgument(fn, [&](const Value& v, bool fromRef) {
        if (all) {
            if (!v.isEmpty())
                ++n;
        } else if (v.isNumber()) {
            ++n;
        } else if (!fromRef) {
            // Values given directly count when they are numbers in any form.
            if (v.isBool() || (v.isText() && textToNumber(v.text, locale_)))
                ++n;
        }
    });
    return Value::fromNumber(n);
}

Value Evaluator::aggregate(const FormulaNode& fn) {
    const auto id = FunctionId(fn.code);
    double sum = 0, best = 0;
    bool any = false;
    Value error;
    // The first error stops all later values, but every argument is still evaluated. If A1:A3
    // holds 1, "x" and TRUE, SUM(A1:A3) is 1. SUM(1,"x") is #VALUE!, because a direct text must
    // convert.
    forEachArgument(fn, [&](const Value& v, bool fromRef) {
        if (error.isError())
            return;
        double x = 0;
        if (v.isError()) {
            error = v;
            return;
        }
        if (fromRef) {
            // Within references only numbers count; texts and logical values are skipped.
            if (!v.isNumber())
                return;
            x = v.number;
        } else if (!toNumber(v, x, error)) {
            return;
        }
        sum += x;
        // For MIN the first value seeds best and smaller ones replace it; any other id keeps the
        // largest. MIN or MAX of no numbers gives 0.
        if (!any || (id == FunctionId::Min ? x < best : x > best))
            best = x;
        any = true;
    });
    if (error.isError())
        return error;
    if (id == FunctionId::Sum)
        return numberResult(sum);
    return Value::fromNumber(any ? best : 0);
}

Value Evaluator::logical(const FormulaNode& fn) {
    const bool isAnd = FunctionId(fn.code) == FunctionId::And;
    bool result = isAnd;
    bool any = false;
    Value error;
    // Every argument is evaluated, with no short-circuit. Empty values and texts from references
    // are skipped; a direct text must read TRUE or FALSE. If nothing is left, AND(A1:A2) over two
    // texts, say, the result is #VALUE!.
    forEachArgument(fn, [&](const Value& v, bool fromRef) {
        if (error.isError())
            return;
        bool b = false;
        if (v.isError()) {
            error = v;
            return;
        }
        if (fromRef && !(v.isNumber() || v.isBool()))
            return; // texts in references are skipped
        if (v.isEmpty())
            return;
        if (!toBool(v, b, error))
            return;
        any = true;
        result = isAnd ? (result && b) : (result || b);
    });
    if (error.isError())
        return error;
    if (!any)
        return Value::fromError(ErrorCode::Value);
    return Value::fromBool(result);
}

Value Evaluator::function(const FormulaNode& fn) {
    const auto id = FunctionId(fn.code);
    double x = 0;
    Value error;
    switch (id) {
    case FunctionId::Unknown:
        return Value::fromError(ErrorCode::Name);
    case FunctionId::If: {
        bool condition = false;
        // Only the chosen branch is evaluated. A false condition with no third argument gives
        // FALSE.
        if (!toBool(eval(argIndex(fn, 0)), condition, error))
            return error;
        if (condition)
            return eval(argIndex(fn, 1));
        if (fn.count < 3)
            return Value::fromBool(false);
        return eval(argIndex(fn, 2));
    }
    case FunctionId::And:
    case FunctionId::Or:
        return logical(fn);
    case FunctionId::Not: {
        bool b = false;
        if (!toBool(eval(argIndex(fn, 0)), b, error))
            return error;
        return Value::fromBool(!b);
    }
    case FunctionId::Count:
        return count(fn, false);
    case FunctionId::CountA:
        return count(fn, true);
    case FunctionId::Sum:
    case FunctionId::Min:
    case FunctionId::Max:
        return aggregate(fn);
    case FunctionId::Year: {
        if (!toNumber(eval(argIndex(fn, 0)), x, error))
            return error;
        // An empty result from yearOfSerial gives #NUM!.
        const auto year = yearOfSerial(x);
        if (!year)
            return Value::fromError(ErrorCode::Num);
        return Value::fromNumber(*year);
    }
    case FunctionId::Len: {
        const Value v = eval(argIndex(fn, 0));
        if (v.isError())
            return v;
        // Counts UTF-16 units of the value's text form, so LEN(12.5) is 4 and LEN(TRUE) is 4.
        return Value::fromNumber(double(toText(v).size()));
    }
    case FunctionId::Int:
        if (!toNumber(eval(argIndex(fn, 0)), x, error))
            return error;
        return Value::fromNumber(std::floor(x));
    case FunctionId::Round: {
        double digits = 0;
        if (!toNumber(eval(argIndex(fn, 0)), x, error) ||
            !toNumber(eval(argIndex(fn, 1)), digits, error))
            return error;
        // Digits are clamped to ±308 and truncated toward zero, so 1.9 digits means 1. Over 15
        // digits, or when x*p overflows, x comes back unchanged. For digits -2, p is 0.01, so 1234
        // scales to 12.34, rounds to 12 and gives 1200.
        const int d = int(std::trunc(std::max(-308.0, std::min(308.0, digits))));
        const double p = std::pow(10.0, d);
        if (d > 15 || !std::isfinite(x * p))
            return Value::fromNumber(x);
        // Round the decimal value as written, half away from zero: ROUND(2.675, 2) = 2.68.
        const double scaled = QString::number(x * p, 'g', 15).toDouble();
        return numberResult(std::round(scaled) / p);
    }
    case FunctionId::DateValue:
    case FunctionId::TimeValue: {
        const Value v = eval(argIndex(fn, 0));
        if (v.isError())
            return v;
        // Only text is parsed: DATEVALUE(45000) is #VALUE!, not a date.
        if (!v.isText())
            return Value::fromError(ErrorCode::Value);
        const auto r = id == FunctionId::DateValue ? dateTextToSerial(v.text, locale_)
                                                   : timeTextToFraction(v.text);
        if (!r)
            return Value::fromError(ErrorCode::Value);
        return Value::fromNumber(*r);
    }
    }
    // Any function id without a case above gives #VALUE!.
    return Value::fromError(ErrorCode::Value);
}

} // namespace sheet
