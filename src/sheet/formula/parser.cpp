/*
 * Builds a Formula from tokens by recursive descent, binding from loosest to tightest: comparison,
 * then &, then + and -, then * and /, then unary signs, then primary terms. Nodes are appended
 * after their children, so a node's children always have lower indices than the node itself.
 * Function arguments go into one flat list, names and strings into a text list, and references
 * into a reference list. Three limits bound the work: text length, nesting of the recursive steps,
 * and depth of the finished tree.
 */
#include "sheet/formula/parser.h"

#include "sheet/cell_ref.h"
#include "sheet/error.h"
#include "sheet/formula/functions.h"
#include "sheet/sheet_data.h"

#include <algorithm>

namespace sheet {

namespace {

// Longer formulas or deeper nesting are refused, so that parsing, printing and evaluating a
// formula (all recursive) stay well within the stack of any thread.
constexpr qsizetype kMaxFormulaLength = 8192;
// Parentheses, function calls and signs inside each other, counted together: each is one
// recursive step of the parser.
constexpr int kMaxNesting = 200;
constexpr int kMaxDepth = 1000; // levels of the whole tree, long operator chains included

// Used once per formula: run consumes the tokens and gives away the result.
class Parser {
public:
    Parser(QStringView text, const std::vector<Token>& tokens, const ParseContext& context)
        : text_(text), tokens_(tokens), context_(context), formula_(std::make_unique<Formula>()) {}

    // The reservations are only size guesses. Everything up to End must belong to one expression,
    // so "1 2" fails at the 2.
    std::unique_ptr<Formula> run() {
        formula_->nodes.reserve(tokens_.size() + 1);
        formula_->refs.reserve(tokens_.size() / 4 + 1);
        formula_->args.reserve(tokens_.size() / 4 + 1);
        argStack_.reserve(16);
        formula_->root = expression().index;
        if (peek().kind != TokenKind::End)
            fail(peek());
        return std::move(formula_);
    }

private:
    // A node's index together with the height of its subtree, for the kMaxDepth check.
    struct Built {
        std::int32_t index;
        int depth;
    };

    // One level of the parser's recursion, held while it lasts.
    class NestingStep {
    public:
        // Counts one recursive step while it lives; the destructor undoes the count even when
        // parsing throws.
        explicit NestingStep(Parser& parser) : parser_(parser) {
            if (parser_.nesting_ >= kMaxNesting)
                parser_.fail(parser_.peek());
            ++parser_.nesting_;
        }
        ~NestingStep() { --parser_.nesting_; }
        NestingStep(const NestingStep&) = delete;
        NestingStep& operator=(const NestingStep&) = delete;

    private:
        Parser& parser_;
    };

    const Token& peek() const { return tokens_[pos_]; }
    // Never moves past the final End token, so reading beyond the end keeps returning End.
    const Token& next() { return tokens_[pos_ < tokens_.size() - 1 ? pos_++ : pos_]; }

    // Only the first 200 characters of the formula are quoted in the message.
    [[noreturn]] void fail(const Token& at) const {
        throw Error(err::BadFormula, QStringLiteral("Formula error at position %1: %2")
                                         .arg(at.pos + 1)
                                         .arg(text_.left(200).toString()));
    }

    Built add(FormulaNode node, int depth) {
        if (depth > kMaxDepth)
            fail(peek());
        formula_->nodes.push_back(node);
        return {std::int32_t(formula_->nodes.size() - 1), depth};
    }

    bool peekOperator(const char* op) const {
        return peek().kind == TokenKind::Operator && peek().text == QLatin1String(op);
    }

    // A binary node is one level taller than its taller operand.
    Built binary(Operator op, Built l, Built r) {
        FormulaNode n;
        n.kind = NodeKind::Binary;
        n.code = std::uint8_t(op);
        n.a = l.index;
        n.b = r.index;
        return add(n, std::max(l.depth, r.depth) + 1);
    }

    Built expression() {
        const NestingStep step(*this);
        return comparison();
    }

    // Comparisons chain from the left: 1<2=TRUE parses as (1<2)=TRUE. Any other operator ends the
    // loop and is left for the caller to reject.
    Built comparison() {
        Built left = concatenation();
        for (;;) {
            const Token& t = peek();
            if (t.kind != TokenKind::Operator)
                return left;
            Operator op;
            if (t.text == QLatin1String("="))
                op = Operator::Equal;
            else if (t.text == QLatin1String("<>"))
                op = Operator::NotEqual;
            else if (t.text == QLatin1String("<"))
                op = Operator::Less;
            else if (t.text == QLatin1String(">"))
                op = Operator::Greater;
            else if (t.text == QLatin1String("<="))
                op = Operator::LessEqual;
            else if (t.text == QLatin1String(">="))
                op = Operator::GreaterEqual;
            else
                return left;
            next();
            left = binary(op, left, concatenation());
        }
    }

    Built concatenation() {
        Built left = additive();
        while (peekOperator("&")) {
            next();
            left = binary(Operator::Concat, left, additive());
        }
        return left;
    }

    // Left-associative: 1-2-3 parses as (1-2)-3.
    Built additive() {
        Built left = term();
        for (;;) {
            if (peekOperator("+")) {
                next();
                left = binary(Operator::Add, left, term());
            } else if (peekOperator("-")) {
                next();
                left = binary(Operator::Subtract, left, term());
            } else {
                return left;
            }
        }
    }

    Built term() {
        Built left = unary();
        for (;;) {
            if (peekOperator("*")) {
                next();
                left = binary(Operator::Multiply, left, unary());
            } else if (peekOperator("/")) {
                next();
                left = binary(Operator::Divide, left, unary());
            } else {
                return left;
            }
        }
    }

    // Signs bind tighter than * and /: -2*3 parses as (-2)*3. Each sign is its own nesting step,
    // so a run of signs counts against kMaxNesting.
    Built unary() {
        if (peekOperator("-") || peekOperator("+")) {
            const NestingStep step(*this);
            const Operator op =
                peek().text == QLatin1String("-") ? Operator::Negate : Operator::Plus;
            next();
            const Built operand = unary();
            FormulaNode n;
            n.kind = NodeKind::Unary;
            n.code = std::uint8_t(op);
            n.a = operand.index;
            return add(n, operand.depth + 1);
        }
        return primary();
    }

    // The token is consumed first, and its kind decides the kind of node.
    Built primary() {
        const Token& t = next();
        FormulaNode n;
        switch (t.kind) {
        case TokenKind::Number:
            n.kind = NodeKind::Number;
            n.number = t.number;
            return add(n, 1);
        case TokenKind::String:
            n.kind = NodeKind::Text;
            n.a = std::int32_t(formula_->texts.size());
            formula_->texts.push_back(t.unquoted);
            return add(n, 1);
        case TokenKind::ErrorLiteral:
            // An error literal cannot start a range, so #REF!:A1 fails.
            if (peek().kind == TokenKind::Colon)
                fail(peek());
            return errorLiteral(t.text);
        case TokenKind::LParen: {
            const Built inner = expression();
            // A missing ")" is reported at the token that stood in its place.
            if (next().kind != TokenKind::RParen)
                fail(tokens_[pos_ - 1]);
            n.kind = NodeKind::Paren;
            n.a = inner.index;
            return add(n, inner.depth + 1);
        }
        case TokenKind::Identifier:
            // An identifier directly before "(" is a call; one before "!" is a sheet name.
            if (peek().kind == TokenKind::LParen)
                return function(t);
            if (peek().kind == TokenKind::Bang)
                return qualified(t.text.toString(), t);
            return identifier(t, 0, false);
        case TokenKind::QuotedName:
            if (peek().kind != TokenKind::Bang)
                fail(t);
            return qualified(t.unquoted, t);
        default:
            fail(t);
        }
    }

    // The error code is set from the entry in the Null..NA range whose text matches without regard
    // to case.
    Built errorLiteral(QStringView text) {
        FormulaNode n;
        n.kind = NodeKind::ErrorLiteral;
        for (int e = int(ErrorCode::Null); e <= int(ErrorCode::NA); ++e) {
            if (errorText(ErrorCode(e)).compare(text, Qt::CaseInsensitive) == 0)
                n.code = std::uint8_t(e);
        }
        return add(n, 1);
    }

    // Sheet!A1, Sheet!A1:B2 or Sheet!#REF!
    Built qualified(const QString& sheetName, const Token& at) {
        // A result of zero or less from sheetByName, or the absence of that lookup, means the
        // sheet is unknown, and the error points at the name.
        next(); // the "!"
        const int sheet = context_.sheetByName ? context_.sheetByName(sheetName) : 0;
        if (sheet <= 0)
            fail(at);
        const Token& t = next();
        if (t.kind == TokenKind::ErrorLiteral &&
            t.text.compare(QLatin1String("#REF!"), Qt::CaseInsensitive) == 0) {
            FormulaRef ref;
            ref.sheet = sheet;
            ref.hasSheet = true;
            ref.invalid = true;
            return reference(ref);
        }
        if (t.kind != TokenKind::Identifier)
            fail(t);
        return identifier(t, sheet, true);
    }

    Built reference(const FormulaRef& ref) {
        FormulaNode n;
        n.kind = NodeKind::Reference;
        n.a = std::int32_t(formula_->refs.size());
        formula_->refs.push_back(ref);
        return add(n, 1);
    }

    // Unqualified references take the sheet of the parse context. Range corners are put in order,
    // each $ flag moving with its coordinate: B5:A1 becomes A1:B5 with the flags of A1 and B5
    // kept.
    Built identifier(const Token& t, int sheet, bool qualified) {
        FormulaRef ref;
        ref.sheet = qualified ? sheet : context_.sheet;
        ref.hasSheet = qualified;
        if (parseCellAddress(t.text, ref.row1, ref.col1, ref.absRow1, ref.absCol1)) {
            ref.row2 = ref.row1;
            ref.col2 = ref.col1;
            ref.absRow2 = ref.absRow1;
            ref.absCol2 = ref.absCol1;
            if (peek().kind == TokenKind::Colon) {
                next();
                const Token& second = next();
                if (second.kind != TokenKind::Identifier ||
                    !parseCellAddress(second.text, ref.row2, ref.col2, ref.absRow2, ref.absCol2))
                    fail(second);
                ref.area = true;
                if (ref.row2 < ref.row1) {
                    std::swap(ref.row1, ref.row2);
                    std::swap(ref.absRow1, ref.absRow2);
                }
                if (ref.col2 < ref.col1) {
                    std::swap(ref.col1, ref.col2);
                    std::swap(ref.absCol1, ref.absCol2);
                }
            }
            return reference(ref);
        }
        // After a sheet prefix, or before ":", only a cell address is accepted.
        if (qualified || peek().kind == TokenKind::Colon)
            fail(t);
        FormulaNode n;
        if (t.text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 ||
            t.text.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0) {
            n.kind = NodeKind::Boolean;
            // Of the two accepted words, only TRUE has four letters.
            n.code = t.text.size() == 4 ? 1 : 0;
            return add(n, 1);
        }
        // Any other name is unknown to the book: it evaluates to #NAME?, as in a spreadsheet.
        if (t.text.contains(u'$'))
            fail(t);
        n.kind = NodeKind::Name;
        n.a = std::int32_t(formula_->texts.size());
        formula_->texts.push_back(t.text.toString());
        return add(n, 1);
    }

    // An empty slot yields a Missing node: IF(A1,,1) has three arguments, the middle one Missing,
    // while F() has none. The call is one level taller than its tallest argument. Argument counts
    // are checked against the table for known functions; any call is limited to 255 arguments. An
    // unknown name is kept upper-cased in texts, with its index in b.
    Built function(const Token& nameToken) {
        next(); // "("
        const FunctionInfo* info = findFunction(nameToken.text);
        if (!info && nameToken.text.contains(u'$'))
            fail(nameToken);
        // Arguments of nested calls share one stack; each call takes its own off the top.
        const size_t first = argStack_.size();
        int depth = 1;
        if (peek().kind == TokenKind::RParen) {
            next();
        } else {
            for (;;) {
                if (peek().kind == TokenKind::Separator || peek().kind == TokenKind::RParen) {
                    FormulaNode missing;
                    missing.kind = NodeKind::Missing;
                    argStack_.push_back(add(missing, 1).index);
                } else {
                    const Built arg = expression();
                    depth = std::max(depth, arg.depth);
                    argStack_.push_back(arg.index);
                }
                const Token& t = next();
                if (t.kind == TokenKind::RParen)
                    break;
                if (t.kind != TokenKind::Separator)
                    fail(t);
            }
        }
        // Calls nested inside the arguments push above first and cut the stack back before they
        // return, so the entries from first to the end are exactly this call's arguments.
        const int count = int(argStack_.size() - first);
        if ((info && (count < info->minArgs || count > info->maxArgs)) || count > 255)
            fail(nameToken);
        FormulaNode n;
        n.kind = NodeKind::Function;
        n.code = std::uint8_t(info ? info->id : FunctionId::Unknown);
        n.count = std::uint16_t(count);
        n.a = std::int32_t(formula_->args.size());
        // This call's arguments are stored together in args, starting at index a, with count
        // entries.
        formula_->args.insert(formula_->args.end(), argStack_.begin() + qsizetype(first),
                              argStack_.end());
        argStack_.resize(first);
        if (!info) {
            n.b = std::int32_t(formula_->texts.size());
            formula_->texts.push_back(nameToken.text.toString().toUpper());
        }
        return add(n, depth + 1);
    }

    QStringView text_;
    const std::vector<Token>& tokens_;
    const ParseContext& context_;
    std::unique_ptr<Formula> formula_;
    std::vector<std::int32_t> argStack_;
    size_t pos_ = 0;
    int nesting_ = 0;
};

} // namespace

// Reads an optional $, column letters, an optional $ and one to six digits, which must end the
// text, with the row in 1..kMaxRows: $B$7 gives row 7 with both flags set, while A0 and A1B are
// rejected. Seven digits fail as well, because the loop stops after six and the text is not used
// up.
bool parseCellAddress(QStringView t, int& row, int& col, bool& absRow, bool& absCol) {
    qsizetype p = 0;
    const qsizetype n = t.size();
    absCol = p < n && t[p] == u'$';
    if (absCol)
        ++p;
    const int c = parseColumnLetters(t, p);
    if (c == 0)
        return false;
    absRow = p < n && t[p] == u'$';
    if (absRow)
        ++p;
    const qsizetype digits = p;
    long r = 0;
    while (p < n && t[p] >= u'0' && t[p] <= u'9' && p - digits < 6) {
        r = r * 10 + (t[p].unicode() - u'0');
        ++p;
    }
    if (p == digits || p != n || r < 1 || r > kMaxRows)
        return false;
    row = int(r);
    col = c;
    return true;
}

// Trims the text and drops one leading "=". An empty body, or one longer than kMaxFormulaLength,
// throws before tokenizing. The token buffer is thread_local, so each thread reuses its own
// buffer.
std::unique_ptr<Formula> parseFormula(const QString& text, const ParseContext& context) {
    QStringView body = QStringView(text).trimmed();
    if (body.startsWith(u'='))
        body = body.mid(1);
    if (body.trimmed().isEmpty() || body.size() > kMaxFormulaLength)
        throw Error(err::BadFormula, QStringLiteral("No formula: %1").arg(text.left(100)));
    // The token buffer is kept between calls: a book being read parses thousands of formulas.
    thread_local std::vector<Token> tokens;
    tokenize(body, context.syntax, tokens);
    Parser parser(body, tokens, context);
    return parser.run();
}

} // namespace sheet
