/*
 * Converts between the text typed into a cell and the cell's value, using the locale's decimal
 * separator. parseLocaleNumber rebuilds the text in a plain form with '.' and 'e' and accepts it
 * only when nothing follows the number. typedEntryValue applies the apostrophe rule first and then
 * tries that parse. editTextOf adds an apostrophe whenever a text would otherwise read back as a
 * number or lose its own apostrophe, so entering its result gives the same value.
 */
#include "sheet/view/typed_entry.h"

#include "sheet/number_format.h"

#include <cmath>

namespace sheet {

namespace {

// Strict: optional sign, digits with at most one decimal separator, optional exponent.
bool parseLocaleNumber(const QString& raw, QChar decimal, double& out) {
    // Whitespace around the number is ignored.
    const QString text = raw.trimmed();
    if (text.isEmpty())
        return false;
    QString plain;
    plain.reserve(text.size());
    qsizetype i = 0;
    if (text[i] == u'+' || text[i] == u'-')
        plain += text[i++];
    int digits = 0;
    bool separator = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            plain += c;
            ++digits;
        } else if (c == decimal && !separator) {
            plain += u'.';
            separator = true;
        } else {
            break;
        }
    }
    // A sign or separator alone, such as "-" or ",", is not a number.
    if (digits == 0)
        return false;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        plain += u'e';
        ++i;
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
            plain += text[i++];
        int expDigits = 0;
        for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i, ++expDigits)
            plain += text[i];
        // An 'e' without digits after it, as in "2e" or "2e+", rejects the whole text.
        if (expDigits == 0)
            return false;
    }
    if (i != text.size())
        return false;
    bool ok = false;
    out = plain.toDouble(&ok);
    // Only a finite result counts as a number.
    return ok && std::isfinite(out);
}

} // namespace

Value typedEntryValue(const QString& text, const LocaleRecord& locale) {
    if (text.isEmpty())
        return {};
    // A lone apostrophe gives an empty value, and "'12" gives the text "12".
    if (text.startsWith(u'\''))
        return text.size() > 1 ? Value::fromText(text.mid(1)) : Value{};
    double number = 0;
    if (parseLocaleNumber(text, locale.decimalSeparator, number))
        return Value::fromNumber(number);
    return Value::fromText(text);
}

QString editTextOf(const Value& value, const LocaleRecord& locale) {
    switch (value.kind) {
    case ValueKind::Empty:
        return {};
    case ValueKind::Number:
        return formatNumber(value.number, QStringLiteral("General"), locale.decimalSeparator);
    case ValueKind::Boolean:
        // Booleans keep their truth in the number field, and any nonzero value reads as TRUE.
        return value.number != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case ValueKind::Error:
        return errorText(value.error);
    case ValueKind::Text:
        break;
    }
    // A text that would read back as a number, or that starts with the apostrophe itself,
    // keeps its apostrophe so that it stays the same text.
    double unused = 0;
    // For example, the text "12" is edited as "'12", and "'x" as "''x"; typedEntryValue strips
    // exactly one apostrophe from either.
    if (value.text.startsWith(u'\'') ||
        parseLocaleNumber(value.text, locale.decimalSeparator, unused))
        return u'\'' + value.text;
    return value.text;
}

} // namespace sheet
