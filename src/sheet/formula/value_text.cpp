/*
 * Converts between numbers and the text formulas use for them. numberToFormulaText writes numbers.
 * textToNumber tries a plain number, then a date through dateTextToSerial, then a time through
 * timeTextToFraction, and the first one that succeeds wins. Dates are counts of days from the
 * epoch in serialEpoch, and yearOfSerial maps such a count back to its year.
 */
#include "sheet/formula/value_text.h"

#include <QDate>
#include <QStringList>

#include <cmath>

namespace sheet {

namespace {
const QDate& serialEpoch() {
    static const QDate epoch(1899, 12, 30);
    return epoch;
}
constexpr double kLastSerial = 2958465; // 31 December 9999

// Empty text counts as no digits, so a part like the middle of "1//2" is rejected.
bool allDigits(const QString& s) {
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

std::optional<double> plainNumber(const QString& t, QChar decimal) {
    qsizetype p = 0;
    const qsizetype n = t.size();
    QString plain;
    if (p < n && (t[p] == u'+' || t[p] == u'-'))
        plain += t[p++];
    bool digits = false;
    while (p < n && t[p] >= u'0' && t[p] <= u'9') {
        plain += t[p++];
        digits = true;
    }
    if (p < n && t[p] == decimal) {
        plain += u'.';
        ++p;
        while (p < n && t[p] >= u'0' && t[p] <= u'9') {
            plain += t[p++];
            digits = true;
        }
    }
    if (!digits)
        return std::nullopt;
    if (p < n && (t[p] == u'e' || t[p] == u'E')) {
        plain += u'e';
        ++p;
        if (p < n && (t[p] == u'+' || t[p] == u'-'))
            plain += t[p++];
        bool expDigits = false;
        while (p < n && t[p] >= u'0' && t[p] <= u'9') {
            plain += t[p++];
            expDigits = true;
        }
        if (!expDigits)
            return std::nullopt;
    }
    if (p != n)
        return std::nullopt;
    bool ok = false;
    const double v = plain.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}
} // namespace

QString numberToFormulaText(double number, QChar decimalSeparator) {
    // -0 also compares equal to zero and returns "0". This also keeps log10 away from zero below.
    if (number == 0)
        return QStringLiteral("0");
    QString t;
    const double a = std::fabs(number);
    // Fixed notation is used from 1e-9 up to, but not including, 1e15. Anything else uses exponent
    // form.
    if (a >= 1e15 || a < 1e-9) {
        t = QString::number(number, 'E', 14);
        // Mantissa without trailing zeros: 1.5E+20, 1E-10.
        const auto e = t.indexOf(u'E');
        QString mantissa = t.left(e);
        QString exponent = t.mid(e + 1);
        while (mantissa.contains(u'.') && mantissa.endsWith(u'0'))
            mantissa.chop(1);
        if (mantissa.endsWith(u'.'))
            mantissa.chop(1);
        const QChar sign = exponent[0];
        exponent = exponent.mid(1);
        // Leading zeros are dropped from the exponent, but at least two digits are kept.
        while (exponent.size() > 2 && exponent.startsWith(u'0'))
            exponent.remove(0, 1);
        t = mantissa + u'E' + sign + exponent;
    } else {
        // 15 minus the integer digits gives 15 significant digits in total. For 123.456, intDigits
        // is 3, giving 12 decimals. For 0.001, it is -2, giving 17 decimals, so the leading zeros
        // do not use up precision.
        const int intDigits = int(std::floor(std::log10(a))) + 1;
        t = QString::number(number, 'f', std::max(0, 15 - intDigits));
        if (t.contains(u'.')) {
            while (t.endsWith(u'0'))
                t.chop(1);
            if (t.endsWith(u'.'))
                t.chop(1);
        }
        // Catches a negative value whose rounded fixed text comes out as "-0".
        if (t == QLatin1String("-0"))
            t = QStringLiteral("0");
    }
    if (decimalSeparator != u'.')
        t.replace(u'.', decimalSeparator);
    return t;
}

std::optional<double> textToNumber(const QString& text, const LocaleRecord& locale) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    if (auto n = plainNumber(t, locale.decimalSeparator))
        return n;
    if (auto d = dateTextToSerial(t, locale))
        return d;
    return timeTextToFraction(t);
}

std::optional<double> dateTextToSerial(const QString& text, const LocaleRecord& locale) {
    // The text must split into exactly three parts, each of 1 to 4 digits, so signs and spaces
    // inside are rejected.
    const QStringList parts = text.trimmed().split(locale.dateSeparator);
    if (parts.size() != 3)
        return std::nullopt;
    for (const QString& p : parts)
        if (!allDigits(p) || p.size() > 4)
            return std::nullopt;
    int day = 0, month = 0, year = 0;
    QString yearText;
    switch (locale.dateOrder) {
    case DateOrder::MonthDayYear:
        month = parts[0].toInt();
        day = parts[1].toInt();
        yearText = parts[2];
        break;
    case DateOrder::DayMonthYear:
        day = parts[0].toInt();
        month = parts[1].toInt();
        yearText = parts[2];
        break;
    case DateOrder::YearMonthDay:
        yearText = parts[0];
        month = parts[1].toInt();
        day = parts[2].toInt();
        break;
    }
    year = yearText.toInt();
    // In DayMonthYear order, "5/3/07" gives year 2007 and "5/3/99" gives 1999. A three-digit year
    // is rejected, and so is "1899" by the range check.
    if (yearText.size() <= 2)
        year += year < 30 ? 2000 : 1900; // two-digit years as a spreadsheet reads them
    else if (yearText.size() != 4)
        return std::nullopt;
    if (year < 1900 || year > 9999)
        return std::nullopt;
    // QDate refuses a day or month of 0 and dates such as 31/02.
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    // 1 January 1900 gives 2, because the epoch is 30 December 1899.
    return double(serialEpoch().daysTo(date));
}

std::optional<double> timeTextToFraction(const QString& text) {
    // Hours may go up to four digits and past 23; fmod keeps only the time of day. "14:5" gives
    // 50700/86400, about 0.587. "25:00" gives 1/24.
    const QStringList parts = text.trimmed().split(u':');
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    for (const QString& p : parts)
        if (!allDigits(p) || p.size() > 4)
            return std::nullopt;
    const int h = parts[0].toInt();
    const int m = parts[1].toInt();
    const int s = parts.size() == 3 ? parts[2].toInt() : 0;
    if (m > 59 || s > 59)
        return std::nullopt;
    const double seconds = h * 3600.0 + m * 60.0 + s;
    return std::fmod(seconds / 86400.0, 1.0);
}

std::optional<int> yearOfSerial(double serial) {
    // Written as !(serial >= 0) so that NaN is rejected too. floor drops the time-of-day fraction
    // before the days are counted.
    if (!(serial >= 0) || serial > kLastSerial)
        return std::nullopt;
    return serialEpoch().addDays(qint64(std::floor(serial))).year();
}

} // namespace sheet
