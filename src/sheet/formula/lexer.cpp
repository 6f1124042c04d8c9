#include "sheet/formula/lexer.h"

#include "sheet/error.h"

#include <charconv>

namespace sheet {

namespace {

[[noreturn]] void fail(QStringView text, qsizetype pos) {
    throw Error(err::BadFormula, QStringLiteral("Formula error at position %1: %2")
                                     .arg(pos + 1)
                                     .arg(text.left(200).toString()));
}

bool isAsciiLetter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool isIdentifierStart(QChar c) {
    return isAsciiLetter(c) || c == u'_' || c == u'$';
}

bool isIdentifierChar(QChar c) {
    return isAsciiLetter(c) || isDigit(c) || c == u'_' || c == u'$' || c == u'.';
}

// Reads digits[<decimal>digits][E[+-]digits] into value; returns the position after it.
qsizetype scanNumber(QStringView t, qsizetype pos, QChar decimal, double& value) {
    char buffer[64];
    int used = 0;
    const qsizetype start = pos;
    auto take = [&](char c) {
        if (used >= int(sizeof buffer) - 1)
            fail(t, start); // longer than any number a cell holds
        buffer[used++] = c;
    };
    while (pos < t.size() && isDigit(t[pos]))
        take(char(t[pos++].unicode()));
    if (pos < t.size() && t[pos] == decimal) {
        take('.');
        ++pos;
        while (pos < t.size() && isDigit(t[pos]))
            take(char(t[pos++].unicode()));
    }
    if (pos < t.size() && (t[pos] == u'E' || t[pos] == u'e')) {
        qsizetype p = pos + 1;
        const int mark = used;
        take('e');
        if (p < t.size() && (t[p] == u'+' || t[p] == u'-'))
            take(char(t[p++].unicode()));
        if (p < t.size() && isDigit(t[p])) {
            while (p < t.size() && isDigit(t[p]))
                take(char(t[p++].unicode()));
            pos = p;
        } else {
            used = mark; // an "E" that starts no exponent is not ours
        }
    }
    const auto [end, ec] = std::from_chars(buffer, buffer + used, value);
    if (ec != std::errc() || end != buffer + used)
        fail(t, start);
    return pos;
}

// A string literal or quoted name from the opening quote; doubled quotes stand for one.
qsizetype scanQuoted(QStringView t, qsizetype pos, QChar quote, QString& out) {
    const qsizetype start = pos++;
    qsizetype runStart = pos;
    for (;;) {
        if (pos >= t.size())
            fail(t, start);
        if (t[pos] == quote) {
            out += t.mid(runStart, pos - runStart);
            if (pos + 1 < t.size() && t[pos + 1] == quote) {
                out += quote;
                pos += 2;
                runStart = pos;
                continue;
            }
            return pos + 1;
        }
        ++pos;
    }
}

const char* const kErrorLiterals[] = {"#NULL!", "#DIV/0!", "#VALUE!", "#REF!",
                                      "#NAME?", "#NUM!",   "#N/A"};

} // namespace

void tokenize(QStringView t, const FormulaSyntax& syntax, std::vector<Token>& out) {
    out.clear();
    qsizetype pos = 0;
    const QChar list = syntax.listSeparator;
    // A decimal separator that is also the list separator would make "1,5" ambiguous; such
    // a locale writes whole numbers only.
    const QChar decimal = syntax.decimalSeparator == list ? QChar(u'\0') : syntax.decimalSeparator;
    while (pos < t.size()) {
        const QChar c = t[pos];
        if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n') {
            ++pos;
            continue;
        }
        Token tok;
        tok.pos = pos;
        if (isDigit(c) || (c == decimal && pos + 1 < t.size() && isDigit(t[pos + 1]))) {
            tok.kind = TokenKind::Number;
            pos = scanNumber(t, pos, decimal, tok.number);
            if (pos < t.size() && (isIdentifierStart(t[pos]) || isDigit(t[pos])))
                fail(t, pos); // "1A" is nothing we read
        } else if (c == list) {
            tok.kind = TokenKind::Separator;
            ++pos;
        } else if (c == u'"') {
            tok.kind = TokenKind::String;
            pos = scanQuoted(t, pos, u'"', tok.unquoted);
        } else if (c == u'\'') {
            tok.kind = TokenKind::QuotedName;
            pos = scanQuoted(t, pos, u'\'', tok.unquoted);
        } else if (c == u'#') {
            tok.kind = TokenKind::ErrorLiteral;
            for (const char* lit : kErrorLiterals) {
                const QLatin1String l(lit);
                if (t.mid(pos, l.size()).compare(l, Qt::CaseInsensitive) == 0) {
                    tok.text = t.mid(pos, l.size());
                    break;
                }
            }
            if (tok.text.isEmpty())
                fail(t, pos);
            pos += tok.text.size();
        } else if (isIdentifierStart(c)) {
            tok.kind = TokenKind::Identifier;
            const qsizetype start = pos;
            while (pos < t.size() && isIdentifierChar(t[pos]))
                ++pos;
            tok.text = t.mid(start, pos - start);
        } else if (c == u'<' || c == u'>') {
            tok.kind = TokenKind::Operator;
            const bool two =
                pos + 1 < t.size() && (t[pos + 1] == u'=' || (c == u'<' && t[pos + 1] == u'>'));
            tok.text = t.mid(pos, two ? 2 : 1);
            pos += tok.text.size();
        } else if (c == u'+' || c == u'-' || c == u'*' || c == u'/' || c == u'&' || c == u'=') {
            tok.kind = TokenKind::Operator;
            tok.text = t.mid(pos, 1);
            ++pos;
        } else if (c == u'(') {
            tok.kind = TokenKind::LParen;
            ++pos;
        } else if (c == u')') {
            tok.kind = TokenKind::RParen;
            ++pos;
        } else if (c == u':') {
            tok.kind = TokenKind::Colon;
            ++pos;
        } else if (c == u'!') {
            tok.kind = TokenKind::Bang;
            ++pos;
        } else {
            fail(t, pos);
        }
        out.push_back(std::move(tok));
    }
    Token end;
    end.kind = TokenKind::End;
    end.pos = t.size();
    out.push_back(std::move(end));
}

} // namespace sheet
