#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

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
    QStringView text; // identifier, operator or error text, a view of the formula text
    QString unquoted; // contents of a string or quoted name
    double number = 0.0;
    qsizetype pos = 0;
};

struct FormulaSyntax {
    QChar listSeparator = u',';
    QChar decimalSeparator = u'.';
};

// Splits formula text (without the leading "=") into tokens, the last of them End.
// Throws Error(err::BadFormula) on a character that starts no token or an unclosed string.
// Replaces out's contents by the tokens; they view the text, which must outlive them.
void tokenize(QStringView text, const FormulaSyntax& syntax, std::vector<Token>& out);

} // namespace sheet
