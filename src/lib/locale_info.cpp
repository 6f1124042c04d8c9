#include "lib/locale_info.h"

#include "sheet/book.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>
#include <clocale>
#include <vector>

namespace lib {

namespace {

LocaleInfo current;

// Direction marks and other format characters take no room on screen or paper: a date parted
// only by them would show its fields run together.
bool isInvisibleMark(QChar c) {
    return !c.isPrint() || c.category() == QChar::Other_Format;
}

// The locale's short date format without its invisible marks.
QString visibleFormat(const QLocale& locale) {
    QString format = locale.dateFormat(QLocale::ShortFormat);
    format.removeIf(isInvisibleMark);
    return format;
}

bool isFieldLetter(QChar c) {
    const QChar u = c.toUpper();
    return u == u'D' || u == u'M' || u == u'Y';
}

// A format whose three fields, parted by the separator, are day, month and year.
bool isPlainDateFormat(const QString& fmt, const QString& dateSep) {
    std::array<int, 3> kinds = DateFieldKinds(fmt, dateSep);
    std::sort(kinds.begin(), kinds.end());
    return kinds == std::array<int, 3>{kDay, kMonth, kYear};
}

// Day, month and year in the order the locale's own format names them, written as date texts
// are; for formats such as "d MMM yyyy" that a typed date text cannot follow.
QString plainDateFormat(const QString& fmt, const QString& dateSep) {
    std::vector<std::pair<qsizetype, QString>> fields;
    const std::pair<QChar, QString> letters[] = {
        {u'd', QStringLiteral("dd")}, {u'M', QStringLiteral("MM")}, {u'y', QStringLiteral("yyyy")}};
    for (const auto& [letter, field] : letters) {
        const qsizetype at = fmt.indexOf(letter, 0, Qt::CaseInsensitive);
        if (at < 0)
            return QStringList{QStringLiteral("dd"), QStringLiteral("MM"), QStringLiteral("yyyy")}
                .join(dateSep);
        fields.emplace_back(at, field);
    }
    std::sort(fields.begin(), fields.end());
    QStringList parts;
    for (const auto& field : fields)
        parts << field.second;
    return parts.join(dateSep);
}

} // namespace

const LocaleInfo& Locale() {
    return current;
}

void SetLocaleInfo(const LocaleInfo& info) {
    current = info;
    sheet::Book::setDefaultLocale(LocaleRecordOf(info));
}

LocaleInfo LocaleInfoFor(const QLocale& locale) {
    LocaleInfo info;
    info.decimalSep = GetDecimalSeparator(locale);
    info.listSep = GetListSeparator(locale);
    info.commaDecimal = info.decimalSep == QLatin1String(",") ? 1 : 0;
    info.shortDateFmt = GetShortDateFormat(locale);
    info.dateSep = GetDateSeparator(locale);
    if (!isPlainDateFormat(info.shortDateFmt, info.dateSep))
        info.shortDateFmt = plainDateFormat(info.shortDateFmt, info.dateSep);
    info.isUsEnglish =
        locale.language() == QLocale::English && locale.territory() == QLocale::UnitedStates ? 1
                                                                                             : 0;
    info.dateOrder = DateOrderOf(info.shortDateFmt, info.dateSep);
    info.dateMask = DateMaskOf(info.dateOrder, info.dateSep);
    return info;
}

void InitLocale() {
    SetLocaleInfo(LocaleInfoFor(QLocale::system()));
}

void UseLocale(const QString& name) {
    SetLocaleInfo(LocaleInfoFor(QLocale(name)));
}

QString GetDecimalSeparator(const QLocale& locale) {
    const QString sep = locale.decimalPoint();
    return sep.isEmpty() ? QStringLiteral(".") : sep;
}

// Where the decimal separator is the comma, a comma cannot also part arguments.
QString GetListSeparator(const QLocale& locale) {
    return GetDecimalSeparator(locale) == QLatin1String(",") ? QStringLiteral(";")
                                                             : QStringLiteral(",");
}

QString GetShortDateFormat(const QLocale& locale) {
    QString format = visibleFormat(locale);
    // Date texts always carry four-digit years.
    static const QRegularExpression twoDigitYear(QStringLiteral("(?<![yY])[yY]{2}(?![yY])"));
    format.replace(twoDigitYear, QStringLiteral("yyyy"));
    return format;
}

// The first visible mark after the first field of the short date format; "/" where there is
// none.
QString GetDateSeparator(const QLocale& locale) {
    const QString format = visibleFormat(locale);
    int i = 0;
    while (i < format.size() && isFieldLetter(format[i]))
        ++i;
    while (i < format.size() && format[i] == u' ')
        ++i;
    if (i < format.size() && !format[i].isLetter())
        return QString(format[i]);
    return QStringLiteral("/");
}

std::array<int, 3> DateFieldStarts(const QString& text, const QString& dateSep) {
    std::array<int, 3> starts{0, -1, -1};
    if (dateSep.isEmpty())
        return starts;
    const int p1 = int(text.indexOf(dateSep));
    if (p1 < 0)
        return starts;
    starts[1] = p1 + 1;
    const int p2 = int(text.indexOf(dateSep, p1 + 1));
    if (p2 >= 0)
        starts[2] = p2 + 1;
    return starts;
}

std::array<int, 3> DateFieldKinds(const QString& fmt, const QString& dateSep) {
    std::array<int, 3> kinds{-1, -1, -1};
    if (fmt.isEmpty())
        return kinds;
    const std::array<int, 3> starts = DateFieldStarts(fmt, dateSep);
    for (int k = 0; k < 3; ++k) {
        if (starts[k] < 0 || starts[k] >= fmt.size())
            continue;
        const QChar c = fmt[starts[k]].toUpper();
        kinds[k] = c == u'D' ? kDay : c == u'M' ? kMonth : c == u'Y' ? kYear : -1;
    }
    return kinds;
}

std::array<int, 3> DateOrderOf(const QString& fmt, const QString& dateSep) {
    std::array<int, 3> order = DateFieldKinds(fmt, dateSep);
    for (int& kind : order)
        if (kind < 0)
            kind = kDay;
    return order;
}

QString DateMaskOf(const std::array<int, 3>& order, const QString& dateSep) {
    QStringList parts;
    for (int kind : order)
        parts << (kind == kYear ? QStringLiteral("0000") : QStringLiteral("00"));
    return parts.join(dateSep);
}

sheet::LocaleRecord LocaleRecordOf(const LocaleInfo& info) {
    sheet::LocaleRecord record;
    if (!info.listSep.isEmpty())
        record.listSeparator = info.listSep[0];
    if (!info.decimalSep.isEmpty())
        record.decimalSeparator = info.decimalSep[0];
    if (!info.dateSep.isEmpty())
        record.dateSeparator = info.dateSep[0];
    if (info.dateOrder[0] == kYear)
        record.dateOrder = sheet::DateOrder::YearMonthDay;
    else if (info.dateOrder[0] == kMonth)
        record.dateOrder = sheet::DateOrder::MonthDayYear;
    else
        record.dateOrder = sheet::DateOrder::DayMonthYear;
    return record;
}

} // namespace lib
