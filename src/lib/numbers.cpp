/*
 * Rounding helpers, zero padding, and the check that turns a typed number's decimal mark into the
 * locale's.
 */
#include "lib/numbers.h"

#include "lib/locale_info.h"

#include <cmath>

namespace lib {

float RoundSingle(float x, int n) {
    const float scale = std::pow(10.0f, float(n));
    // Halves go up toward larger values, so at n = 0, 2.5 becomes 3 and -2.5 becomes -2.
    return std::floor(x * scale + 0.5f) / scale;
}

double RoundValue(double value, int n) {
    const double scale = std::pow(10.0, double(n));
    return std::floor(value * scale + 0.5) / scale;
}

QString ZeroPad(long long n, int width) {
    QString text = QString::number(n);
    if (text.size() < width)
        text.prepend(QString(width - text.size(), u'0'));
    return text;
}

bool IsNumericText(const QString& input, QChar decimalSep, QChar otherSep) {
    const QString text = input.trimmed();
    int i = 0;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    bool digits = false, separator = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9')
            digits = true;
        else if ((c == decimalSep || c == otherSep) && !separator)
            separator = true;
        else
            return false;
    }
    // Empty text, or a lone sign or separator, has no digit and is refused. A second separator of
    // either kind already failed in the loop.
    return digits;
}

QString NormalizeNumberText(const QString& text) {
    const bool commaDecimal = Locale().commaDecimal != 0;
    const QChar own = commaDecimal ? u',' : u'.';
    const QChar other = commaDecimal ? u'.' : u',';
    QString candidate = text;
    // In a comma locale ".5" becomes "0.5" here and "0,5" after the swap. A leading own separator
    // gets no zero.
    if (candidate.startsWith(other) && IsNumericText(candidate.mid(1), own, other))
        candidate.prepend(u'0');
    if (!IsNumericText(candidate, own, other))
        return text;
    candidate.replace(other, own);
    return candidate;
}

} // namespace lib
