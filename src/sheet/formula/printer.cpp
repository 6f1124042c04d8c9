/*
 * Turns a parsed formula's node tree back into text. printFormula sets up a Printer, which walks
 * the nodes recursively from formula.root and appends everything to a single output string.
 * Literals, references, names and function calls each render their own way, and operator symbols
 * come from operatorText. Sheet names come from the caller's callback; when it gives no name, the
 * whole reference prints as #REF!. Brackets appear only where the tree holds a Paren node, so the
 * printer adds no grouping of its own.
 */
#include "sheet/formula/printer.h"

#include "sheet/cell_ref.h"
#include "sheet/formula/functions.h"

namespace sheet {

namespace {

// Unary Plus and Negate share their symbols with Add and Subtract. The node kind, not the
// operator, decides where the operands go. A value outside the enum prints as "?".
const char* operatorText(Operator op) {
    switch (op) {
    case Operator::Add:
    case Operator::Plus:
        return "+";
    case Operator::Subtract:
    case Operator::Negate:
        return "-";
    case Operator::Multiply:
        return "*";
    case Operator::Divide:
        return "/";
    case Operator::Concat:
        return "&";
    case Operator::Equal:
        return "=";
    case Operator::NotEqual:
        return "<>";
    case Operator::Less:
        return "<";
    case Operator::Greater:
        return ">";
    case Operator::LessEqual:
        return "<=";
    case Operator::GreaterEqual:
        return ">=";
    }
    return "?";
}

// A name stays bare only when it is non-empty, does not start with a digit, and each character is
// an ASCII letter, digit or underscore. Any other name is wrapped in single quotes with inner
// quotes doubled, so "Plan's" becomes 'Plan''s' and "2nd" becomes '2nd'.
QString quotedSheetName(const QString& name) {
    bool plain = !name.isEmpty() && !name[0].isDigit();
    for (QChar c : name) {
        if (!(c.unicode() < 128 && (c.isLetterOrNumber() || c == u'_')))
            plain = false;
    }
    if (plain)
        return name;
    QString quoted = name;
    quoted.replace(u'\'', QLatin1String("''"));
    return u'\'' + quoted + u'\'';
}

// An absolute column puts "$" before the letters from columnLetters. An absolute row puts "$"
// before the row number, and the two flags act independently.
QString corner(int row, int col, bool absRow, bool absCol) {
    QString s;
    if (absCol)
        s += u'$';
    s += columnLetters(col);
    if (absRow)
        s += u'$';
    s += QString::number(row);
    return s;
}

class Printer {
public:
    Printer(const Formula& f, const FormulaSyntax& syntax,
            const std::function<QString(int)>& sheetName)
        : f_(f), syntax_(syntax), sheetName_(sheetName) {}

    // Recursion goes as deep as the tree. The meaning of a and b depends on the kind. Paren, Unary
    // and Binary use them as child node indexes. Text and Name use a as an index into texts.
    // Function uses a as its first slot in args, count as the number of arguments, and b as the
    // index of the name text.
    void print(std::int32_t index) {
        const FormulaNode& n = f_.nodes[size_t(index)];
        switch (n.kind) {
        case NodeKind::Number:
            out_ += formulaNumberText(n.number, syntax_.decimalSeparator);
            break;
        case NodeKind::Text: {
            QString t = f_.texts[size_t(n.a)];
            // Embedded double quotes are doubled, so the text reads back as one string literal.
            t.replace(u'"', QLatin1String("\"\""));
            out_ += u'"' + t + u'"';
            break;
        }
        case NodeKind::Boolean:
            out_ += n.code ? QLatin1String("TRUE") : QLatin1String("FALSE");
            break;
        case NodeKind::ErrorLiteral:
            out_ += errorText(ErrorCode(n.code));
            break;
        case NodeKind::Reference:
            reference(f_.refs[size_t(n.a)]);
            break;
        case NodeKind::Name:
            out_ += f_.texts[size_t(n.a)];
            break;
        // A Missing node prints nothing, so an omitted argument shows as an empty slot between two
        // list separators.
        case NodeKind::Missing:
            break;
        case NodeKind::Paren:
            out_ += u'(';
            print(n.a);
            out_ += u')';
            break;
        case NodeKind::Unary:
            out_ += QLatin1String(operatorText(Operator(n.code)));
            print(n.a);
            break;
        case NodeKind::Binary:
            print(n.a);
            out_ += QLatin1String(operatorText(Operator(n.code)));
            print(n.b);
            break;
        case NodeKind::Function: {
            const auto id = FunctionId(n.code);
            // A function the table does not know keeps its name exactly as it was written.
            if (id == FunctionId::Unknown)
                out_ += f_.texts[size_t(n.b)];
            else
                out_ += QLatin1String(functionInfo(id).name);
            out_ += u'(';
            for (int i = 0; i < n.count; ++i) {
                if (i > 0)
                    out_ += syntax_.listSeparator;
                print(f_.args[size_t(n.a + i)]);
            }
            out_ += u')';
            break;
        }
        }
    }

    QString result() const { return out_; }

private:
    // The sheet check comes before the invalid check, so a reference on a named sheet prints as
    // Sheet!#REF!.
    void reference(const FormulaRef& r) {
        if (r.hasSheet) {
            const QString name = sheetName_ ? sheetName_(r.sheet) : QString();
            // When there is no callback or the name is empty, the entire reference collapses to
            // #REF! with no sheet prefix.
            if (name.isEmpty()) {
                out_ += QLatin1String("#REF!");
                return;
            }
            out_ += quotedSheetName(name) + u'!';
        }
        if (r.invalid) {
            out_ += QLatin1String("#REF!");
            return;
        }
        out_ += corner(r.row1, r.col1, r.absRow1, r.absCol1);
        if (r.area)
            out_ += u':' + corner(r.row2, r.col2, r.absRow2, r.absCol2);
    }

    const Formula& f_;
    const FormulaSyntax& syntax_;
    // This holds a reference to the caller's function, so a Printer must not outlive the
    // printFormula call that creates it.
    const std::function<QString(int)>& sheetName_;
    QString out_;
};

} // namespace

// The number is tried first with 15 significant digits, and 17 are used only when that text does
// not read back equal. For example, 0.1 prints "0.1", while 0.1+0.2 needs 17 digits:
// 0.30000000000000004. toUpper turns an exponent such as "1e+20" into "1E+20".
QString formulaNumberText(double number, QChar decimalSeparator) {
    QString t = QString::number(number, 'g', 15);
    if (t.toDouble() != number)
        t = QString::number(number, 'g', 17);
    t = t.toUpper();
    if (decimalSeparator != u'.')
        t.replace(u'.', decimalSeparator);
    return t;
}

QString printFormula(const Formula& formula, const FormulaSyntax& syntax,
                     const std::function<QString(int)>& sheetName) {
    Printer p(formula, syntax, sheetName);
    p.print(formula.root);
    return p.result();
}

} // namespace sheet
