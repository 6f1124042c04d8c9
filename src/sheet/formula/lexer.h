#pragma once

#include <QChar>
#include <QString>

#include <vector>

namespace sheet {

enum class TokenKind {
    Number,
    String,     // "..." with doubled quotes undone
    Identifier, // names, cell references, TRUE/FALSE, sheet names
    QuotedName, // 'Sheet name' before a "!"
    ErrorLiteral,
    Operator, // + - * / & = <> < > <= >=
    LParen,
    RParen,
    Separator, // the list separator between arguments
    Colon,
    Bang,
    End,
};

struct Token {
    TokenKind kind = TokenKind::End;
    QString text; // identifier, string contents, operator or error text
    double number = 0.0;
    qsizetype pos = 0;
};

struct FormulaSyntax {
    QChar listSeparator = u',';
    QChar decimalSeparator = u'.';
};

// Splits formula text (without the leading "=") into tokens, the last of them End.
// Throws Error(err::BadFormula) on a character that starts no token or an unclosed string.
std::vector<Token> tokenize(const QString& text, const FormulaSyntax& syntax);

} // namespace sheet
