/*
 * Splits formula text into tokens by trying one kind of token after another at each position, with
 * the list and decimal separators taken from the syntax. Whitespace is skipped; strings and quoted
 * sheet names undo doubled quotes; error literals are matched without regard to case. Anything
 * unrecognised throws an error that gives its 1-based position.
 */
#include "sheet/formula/lexer.h"

#include "sheet/error.h"

namespace sheet {

namespace {

// The position is shown counting from 1.
[[noreturn]] void fail(const QString& text, qsizetype pos) {
    throw Error(err::BadFormula,
                QStringLiteral("Formula error at position %1: %2").arg(pos + 1).arg(text));
}

// Only ASCII letters start a name; '$' is accepted so that references like $A$1 read as one
// identifier.
bool isIdentifierStart(QChar c) {
    return (c.unicode() < 128 && c.isLetter()) || c == u'_' || c == u'$' || c == u'\\';
}

// A '.' may appear inside a name but cannot start one.
bool isIdentifierChar(QChar c) {
    return (c.unicode() < 128 && c.isLetterOrNumber()) || c == u'_' || c == u'$' || c == u'.';
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Reads digits[.digits][E[+-]digits]; the decimal separator is the syntax's.
qsizetype scanNumber(const QString& t, qsizetype pos, QChar decimal, double& value) {
    const qsizetype start = pos;
    QString plain;
    while (pos < t.size() && isDigit(t[pos]))
        plain += t[pos++];
    if (pos < t.size() && t[pos] == decimal && pos + 1 <= t.size()) {
        const qsizetype afterSep = pos + 1;
        if (afterSep < t.size() && isDigit(t[afterSep])) {
            plain += u'.';
            pos = afterSep;
            while (pos < t.size() && isDigit(t[pos]))
                plain += t[pos++];
        } else if (pos > start) {
            // "1." is a number in a spreadsheet; a separator that is also the list separator
            // is never taken here because the caller checks for digits after it.
            pos = afterSep;
        }
    }
    // An exponent is taken only when digits follow; in "2E" the E is left unread, and the caller
    // then rejects it as a letter straight after a number.
    if (pos < t.size() && (t[pos] == u'E' || t[pos] == u'e')) {
        qsizetype p = pos + 1;
        QString exp = QStringLiteral("e");
        if (p < t.size() && (t[p] == u'+' || t[p] == u'-'))
            exp += t[p++];
        if (p < t.size() && isDigit(t[p])) {
            while (p < t.size() && isDigit(t[p]))
                exp += t[p++];
            plain += exp;
            pos = p;
        }
    }
    bool ok = false;
    value = plain.toDouble(&ok);
    if (!ok)
        fail(t, start);
    return pos;
}

const char* const kErrorLiterals[] = {"#NULL!", "#DIV/0!", "#VALUE!", "#REF!",
                                      "#NAME?", "#NUM!",   "#N/A"};

} // namespace

std::vector<Token> tokenize(const QString& t, const FormulaSyntax& syntax) {
    std::vector<Token> out;
    out.reserve(size_t(t.size() / 2 + 2));
    qsizetype pos = 0;
    const QChar list = syntax.listSeparator;
    const QChar decimal = syntax.decimalSeparator;
    while (pos < t.size()) {
        const QChar c = t[pos];
        Token tok;
        tok.pos = pos;
        if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n') {
            ++pos;
            continue;
        }
        // A leading separator starts a number only when a digit follows and it is not also the
        // list separator: ".5" is a number, while a lone "." is not.
        const bool decimalStart =
            c == decimal && c != list && pos + 1 < t.size() && isDigit(t[pos + 1]);
        if (isDigit(c) || decimalStart) {
            // A digit run followed by letters or "$" is no number ("1A" is nothing we read).
            tok.kind = TokenKind::Number;
            // When both separators are the same character, '\0' is passed so that scanNumber never
            // takes that character as a decimal point.
            pos = scanNumber(t, pos, decimal == list ? QChar(u'\0') : decimal, tok.number);
            // "1A" throws here at the A.
            if (pos < t.size() && isIdentifierStart(t[pos]))
                fail(t, pos);
        } else if (c == list) {
            tok.kind = TokenKind::Separator;
            ++pos;
        } else if (c == u'"') {
            tok.kind = TokenKind::String;
            ++pos;
            for (;;) {
                if (pos >= t.size())
                    fail(t, tok.pos);
                if (t[pos] == u'"') {
                    // Inside a string, a doubled quote stands for one: "a""b" gives a"b.
                    if (pos + 1 < t.size() && t[pos + 1] == u'"') {
                        tok.text += u'"';
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    break;
                }
                tok.text += t[pos++];
            }
        } else if (c == u'\'') {
            tok.kind = TokenKind::QuotedName;
            ++pos;
            for (;;) {
                if (pos >= t.size())
                    fail(t, tok.pos);
                if (t[pos] == u'\'') {
                    if (pos + 1 < t.size() && t[pos + 1] == u'\'') {
                        tok.text += u'\'';
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    break;
                }
                tok.text += t[pos++];
            }
        } else if (c == u'#') {
            tok.kind = TokenKind::ErrorLiteral;
            bool found = false;
            // The text is stored in the table's spelling, so "#div/0!" becomes "#DIV/0!".
            for (const char* lit : kErrorLiterals) {
                const QLatin1String l(lit);
                if (t.mid(pos, l.size()).compare(l, Qt::CaseInsensitive) == 0) {
                    tok.text = QString(l);
                    pos += l.size();
                    found = true;
                    break;
                }
            }
            if (!found)
                fail(t, pos);
        } else if (isIdentifierStart(c)) {
            tok.kind = TokenKind::Identifier;
            const qsizetype start = pos;
            while (pos < t.size() && isIdentifierChar(t[pos]))
                ++pos;
            tok.text = t.mid(start, pos - start);
        } else if (c == u'<') {
            tok.kind = TokenKind::Operator;
            // "<" followed by ">" or "=" forms one operator: "<>" or "<=".
            if (pos + 1 < t.size() && (t[pos + 1] == u'>' || t[pos + 1] == u'=')) {
                tok.text = t.mid(pos, 2);
                pos += 2;
            } else {
                tok.text = QStringLiteral("<");
                ++pos;
            }
        } else if (c == u'>') {
            tok.kind = TokenKind::Operator;
            if (pos + 1 < t.size() && t[pos + 1] == u'=') {
                tok.text = QStringLiteral(">=");
                pos += 2;
            } else {
                tok.text = QStringLiteral(">");
                ++pos;
            }
        } else if (c == u'+' || c == u'-' || c == u'*' || c == u'/' || c == u'&' || c == u'=') {
            tok.kind = TokenKind::Operator;
            tok.text = QString(c);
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
    // The End token sits at the text's length, so an error there points just past the last
    // character.
    Token end;
    end.kind = TokenKind::End;
    end.pos = t.size();
    out.push_back(end);
    return out;
}

} // namespace sheet
