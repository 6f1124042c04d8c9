/*
 * Turns a number into the text it shows in a cell. parseFixedFormat recognises a narrow family of
 * fixed formats, which fixed rounds and group can punctuate with thousands commas. Every other
 * format goes through general, and the locale's decimal separator is swapped in last.
 */
#include "sheet/number_format.h"

#include <cmath>

namespace sheet {

// Accepts an optional "#,##" prefix, then "0", then optionally a dot followed only by zeros, then
// an optional "%". For example, "#,##0.00%" gives decimals 2, percent and grouping, while "0.#"
// returns false. The outputs are reset first, so a false result leaves them at zero.
bool parseFixedFormat(const QString& format, int& decimals, bool& percent, bool& grouping) {
    decimals = 0;
    percent = false;
    grouping = false;
    QString f = format.trimmed();
    if (f.isEmpty() || f.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
        return false;
    if (f.endsWith(u'%')) {
        percent = true;
        f.chop(1);
    }
    if (f.startsWith(QLatin1String("#,##"))) {
        grouping = true;
        f = f.mid(4);
    }
    const auto dot = f.indexOf(u'.');
    const QString whole = dot < 0 ? f : f.left(dot);
    const QString frac = dot < 0 ? QString() : f.mid(dot + 1);
    if (whole != QLatin1String("0"))
        return false;
    for (QChar ch : frac)
        if (ch != u'0')
            return false;
    decimals = int(frac.size());
    return true;
}

namespace {
// Rounds half away from zero on the decimal value as written, as a spreadsheet does.
QString fixed(double n, int decimals) {
    const double p = std::pow(10.0, decimals);
    // Printing to 15 significant digits removes binary error before rounding. For example, 0.285 ×
    // 100 is stored as 28.499999…, reads back as 28.5 and rounds to 29, giving "0.29".
    double scaled = QString::number(n * p, 'g', 15).toDouble();
    scaled = std::round(scaled);
    // A negative value that rounds to zero becomes -0.0, and assigning 0 clears its sign.
    if (scaled == 0)
        scaled = 0; // no "-0"
    return QString::number(scaled / p, 'f', decimals);
}

QString general(double n) {
    if (n == 0)
        return QStringLiteral("0");
    const double a = std::fabs(n);
    if (a >= 1e11 || a < 1e-9)
        return QString::number(n, 'E', 5).replace(QLatin1String("E+"), QLatin1String("E+"));
    // Up to ten significant digits, no trailing zeros.
    int intDigits = a >= 1 ? int(std::floor(std::log10(a))) + 1 : 1;
    int decimals = std::max(0, 10 - intDigits);
    QString t = QString::number(n, 'f', decimals);
    if (t.contains(u'.')) {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
    }
    if (t == QLatin1String("-0"))
        t = QStringLiteral("0");
    return t;
}

QString group(const QString& digits) {
    const bool negative = digits.startsWith(u'-');
    QString body = negative ? digits.mid(1) : digits;
    const auto dot = body.indexOf(u'.');
    QString whole = dot < 0 ? body : body.left(dot);
    const QString rest = dot < 0 ? QString() : body.mid(dot);
    // Inserts a comma every three digits from the right of the whole part only. For example,
    // "-1234567.5" becomes "-1,234,567.5".
    for (auto i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, u',');
    return (negative ? QStringLiteral("-") : QString()) + whole + rest;
}
} // namespace

QString formatNumber(double number, const QString& numberFormat, QChar decimalSeparator) {
    int decimals = 0;
    bool percent = false, grouping = false;
    QString text;
    if (parseFixedFormat(numberFormat, decimals, percent, grouping)) {
        text = fixed(percent ? number * 100 : number, decimals);
        if (grouping)
            text = group(text);
        if (percent)
            text += u'%';
    } else {
        text = general(number);
    }
    if (decimalSeparator != u'.') {
        // Group commas become the locale's other separator only when the decimal one is a comma.
        if (decimalSeparator == u',')
            text.replace(u',', u'\x1');
        text.replace(u'.', decimalSeparator);
        text.replace(u'\x1', u'.');
    }
    return text;
}

} // namespace sheet
