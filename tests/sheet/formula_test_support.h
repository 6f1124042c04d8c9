#pragma once

#include "sheet/book.h"
#include "sheet/cell_ref.h"

#include <QString>

#include <utility>
#include <vector>

namespace sheet_test {

// The comma form of a formula written for a locale whose list separator is ";" and whose
// decimal separator is ",": separators outside string literals are swapped.
inline QString toSemicolonForm(const QString& formula) {
    QString out;
    bool inString = false;
    for (qsizetype i = 0; i < formula.size(); ++i) {
        const QChar c = formula[i];
        if (c == u'"')
            inString = !inString;
        if (!inString && c == u',')
            out += u';';
        else if (!inString && c == u'.' && i > 0 && formula[i - 1].isDigit())
            out += u',';
        else
            out += c;
    }
    return out;
}

// Puts "=..." as a local formula, "'..." as a text, anything else as a number, at "B3".
inline void put(sheet::Book& book, const QString& address, const QString& content,
                bool semicolons = false) {
    sheet::Range r;
    if (!sheet::parseRange(address, r))
        throw std::runtime_error("bad test address");
    if (content.startsWith(u'='))
        book.SetFormulaLocalSRC(1, r.row1, r.col1, semicolons ? toSemicolonForm(content) : content);
    else if (content.startsWith(u'\''))
        book.SetTextSRC(1, r.row1, r.col1, content.mid(1));
    else if (content.isEmpty())
        book.ClearRange(r.row1, r.col1, r.row1, r.col1, 3);
    else
        book.SetNumberSRC(1, r.row1, r.col1, content.toDouble());
}

inline sheet::Value valueAt(const sheet::Book& book, const QString& address) {
    sheet::Range r;
    sheet::parseRange(address, r);
    return book.value(1, r.row1, r.col1);
}

// "3", "'text", "#VALUE!", "TRUE"/"FALSE" or "(empty)" for a value, to compare in tables.
inline QString describe(const sheet::Value& v) {
    switch (v.kind) {
    case sheet::ValueKind::Empty:
        return QStringLiteral("(empty)");
    case sheet::ValueKind::Number:
        return QString::number(v.number, 'g', 12);
    case sheet::ValueKind::Text:
        return u'\'' + v.text;
    case sheet::ValueKind::Boolean:
        return v.number != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case sheet::ValueKind::Error:
        return sheet::errorText(v.error);
    }
    return {};
}

inline sheet::LocaleRecord commaLocale() {
    return {u',', u'.', sheet::DateOrder::MonthDayYear, u'/'};
}
inline sheet::LocaleRecord semicolonLocale() {
    return {u';', u',', sheet::DateOrder::DayMonthYear, u'.'};
}

} // namespace sheet_test
