/*
 * Reads, writes and converts date texts in the locale's field order and separator (Locale(),
 * locale_info.h), stored texts whose writer's order is unknown, and day counts. Input passes first
 * through PlainDateText and is then split into three fields: by DateTextFields for ReadDateText,
 * which trusts the locale order, or by a wider set of marks for DateReadings, which lists every
 * order that gives a valid date. Serials count days from one base date through QDate, while
 * DateDayNumber uses its own arithmetic, so its numbers are not serials. BuildDateFormats also
 * rewrites the shared locale's date mask.
 */
#include "lib/dates.h"

#include "lib/locale_info.h"
#include "lib/numbers.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace lib {

namespace {

// ParseDateText and DateDayNumber refuse a text of any other length before reading their
// fixed-width fields.
constexpr int kDateTextLength = 10;

// A function-local static, so the base QDate is built on first use; DateSerial and DateOfSerial
// both count from it, so a valid date survives the trip to a serial and back.
const QDate& serialBase() {
    static const QDate base(1899, 12, 30);
    return base;
}

// Reads the leading decimal digits of a field; 0 when it has none.
int fieldValue(const QString& field) {
    int value = 0;
    for (QChar c : field) {
        // Stops at the first character that is not an ASCII digit, so "7/" reads 7 and "x7" reads
        // 0; digits of other scripts stop it too, because their code points are above 127.
        if (!c.isDigit() || c.unicode() > 127)
            break;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// Only ASCII 0-9 count, and both length bounds are inclusive: allDigits("2024", 4, 4) is true,
// allDigits("024", 4, 4) is false.
bool allDigits(const QString& field, int minLength, int maxLength) {
    return field.size() >= minLength && field.size() <= maxLength &&
           std::all_of(field.begin(), field.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A word for comparing month names: lower case, accents dropped, a closing dot dropped.
QString monthWord(const QString& word) {
    QString folded;
    // Form D splits an accented letter into its base letter and non-spacing marks, which the loop
    // skips, so "décembre" compares as "decembre".
    for (QChar c : word.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            folded += c.toLower();
    // A short name written with a closing dot matches the same word typed without it.
    if (folded.endsWith(u'.'))
        folded.chop(1);
    return folded;
}

// The languages whose month names a stored text may use: English, French, German and this
// computer's own.
QList<QLocale> monthNameLocales() {
    // The C locale supplies the English names; the system locale and the default QLocale() are
    // added only when not already listed, so no language is searched twice.
    QList<QLocale> locales{QLocale::c(), QLocale(QLocale::French), QLocale(QLocale::German)};
    for (const QLocale& own : {QLocale::system(), QLocale()})
        if (!locales.contains(own))
            locales << own;
    return locales;
}

// The months (1-12) a word can name: those whose whole name, short name, or a beginning of
// its name three letters or longer, the word is, in any of those languages.
QList<int> monthsNamed(const QString& input) {
    QList<int> months;
    const QString word = monthWord(input);
    // Fewer than three letters name no month, so "ma" gives an empty list instead of every month
    // that starts that way.
    if (word.size() < 3)
        return months;
    for (const QLocale& locale : monthNameLocales()) {
        for (int month = 1; month <= 12; ++month) {
            const QString name = monthWord(locale.monthName(month, QLocale::LongFormat));
            const QString standAlone =
                monthWord(locale.standaloneMonthName(month, QLocale::LongFormat));
            const QString shortName = monthWord(locale.monthName(month, QLocale::ShortFormat));
            const QString shortAlone =
                monthWord(locale.standaloneMonthName(month, QLocale::ShortFormat));
            // Long names match by their beginning, short names only whole. A month already found
            // in another language is not added again, so a word naming one month in several
            // languages yields it once, while a beginning that two months share yields both.
            if ((name.startsWith(word) || standAlone.startsWith(word) || shortName == word ||
                 shortAlone == word) &&
                !months.contains(month))
                months << month;
        }
    }
    return months;
}

} // namespace

QString Isolated(const QString& text) {
    return QChar(0x2068) + text + QChar(0x2069);
}

QList<QDate> DateReadings(const QString& input) {
    QList<QDate> readings;
    // Keeps only valid calendar dates and drops repeats: 31 February vanishes, and "3/3/2024"
    // gives one date, not two.
    const auto add = [&readings](int year, int month, int day) {
        const QDate date(year, month, day);
        if (date.isValid() && !readings.contains(date))
            readings << date;
    };
    QString text = PlainDateText(input);
    // The locale's own separator becomes "/" first, so it splits the text even when it lies
    // outside the set of marks below.
    if (!Locale().dateSep.isEmpty())
        text.replace(Locale().dateSep, QStringLiteral("/"));
    static const QRegularExpression marks(QStringLiteral("[\\s/.,\\-]+"));
    // A run of blanks, slashes, dots, commas and hyphens counts as one mark and empty pieces are
    // skipped; anything but three fields gives no reading.
    const QStringList fields = text.split(marks, Qt::SkipEmptyParts);
    if (fields.size() != 3)
        return readings;
    // A month in letters, a day and a four-digit year, in any order.
    int namedAt = -1;
    // namedAt ends as the index of the one field that is not one to four ASCII digits, 3 once a
    // second such field appears, or -1 when all three are numeric.
    for (int k = 0; k < 3; ++k)
        if (!allDigits(fields[k], 1, 4))
            namedAt = namedAt < 0 ? k : 3;
    if (namedAt == 3)
        return readings;
    if (namedAt >= 0) {
        QString day, year;
        for (int k = 0; k < 3; ++k) {
            if (k == namedAt)
                continue;
            // The first four-digit field becomes the year and a one- or two-digit field the day.
            // Example: "3 April 2024" gives fields 3, April, 2024, namedAt 1, day 3, year 2024,
            // and one reading for each month "April" can name.
            if (allDigits(fields[k], 4, 4) && year.isEmpty())
                year = fields[k];
            else if (allDigits(fields[k], 1, 2))
                day = fields[k];
        }
        if (year.isEmpty() || day.isEmpty())
            return readings;
        for (int month : monthsNamed(fields[namedAt]))
            add(year.toInt(), month, day.toInt());
        return readings;
    }
    if (allDigits(fields[0], 4, 4) && allDigits(fields[1], 1, 2) && allDigits(fields[2], 1, 2)) {
        add(fields[0].toInt(), fields[1].toInt(), fields[2].toInt());
        return readings;
    }
    // Otherwise the year must come last with four digits, which is why a two-digit year gives no
    // reading.
    if (!allDigits(fields[2], 4, 4) || !allDigits(fields[0], 1, 2) || !allDigits(fields[1], 1, 2))
        return readings;
    // Day before month, then month before day.
    add(fields[2].toInt(), fields[1].toInt(), fields[0].toInt());
    add(fields[2].toInt(), fields[0].toInt(), fields[1].toInt());
    return readings;
}

QDate ReadUnambiguousDate(const QString& input) {
    const QList<QDate> readings = DateReadings(input);
    return readings.size() == 1 ? readings.front() : QDate();
}

QString LongDateText(const QDate& date) {
    QString format = QLocale().dateFormat(QLocale::LongFormat);
    // The weekday goes with the comma and blanks that part it from the date.
    const auto parting = [](QChar c) { return c.isSpace() || c == u',' || c == u'\u060C'; };
    // Removes the weekday with the blanks and commas (the Arabic comma among them) after it; when
    // that reaches the end of the format, the weekday came last, so the partings before it go
    // instead. Example: "dddd, d MMMM yyyy" becomes "d MMMM yyyy".
    if (const qsizetype at = format.indexOf(QStringLiteral("dddd")); at >= 0) {
        qsizetype from = at, to = at + 4;
        while (to < format.size() && parting(format[to]))
            ++to;
        if (to == format.size())
            while (from > 0 && parting(format[from - 1]))
                --from;
        format.remove(from, to - from);
    }
    return QLocale().toString(date, format.trimmed());
}

QString DateReadingsText(const QString& text) {
    QStringList names;
    for (const QDate& date : DateReadings(text))
        names << LongDateText(date);
    return names.join(QStringLiteral("  or  "));
}

QString PlainDateText(const QString& text) {
    QString plain;
    const QList<uint> codePoints = text.toUcs4();
    // Works on code points, not UTF-16 units, so a character beyond the basic plane is judged
    // whole; digitValue is also defined for some characters that are not decimal digits, hence the
    // extra category check.
    for (const uint c : codePoints) {
        const char32_t u = char32_t(c);
        const int digit = QChar::digitValue(u);
        if (digit >= 0 && QChar::category(u) == QChar::Number_DecimalDigit)
            plain += QChar(u'0' + digit);
        else if (QChar::isPrint(u) && QChar::category(u) != QChar::Other_Format)
            plain += QString::fromUcs4(&u, 1);
    }
    return plain.trimmed();
}

QString WithVisibleSeparators(const QString& text) {
    QString visible = text;
    // Each UTF-16 unit is replaced by one "/", so the length is kept and a ten-unit text stays
    // ten.
    for (QChar& c : visible)
        if (!c.isPrint() || c.category() == QChar::Other_Format)
            c = u'/';
    return visible;
}

QStringList DateTextFields(const QString& plainText) {
    QString text = plainText;
    const QString& own = Locale().dateSep;
    if (!own.isEmpty())
        text.replace(own, QStringLiteral("/"));
    text.replace(u'.', u'/');
    text.replace(u'-', u'/');
    // Empty pieces are kept, so a doubled mark, as in "3//4/2024", gives four fields and is not
    // read as a date.
    QStringList fields = text.split(u'/');
    // Blanks after the marks, as in "25. 3. 2019".
    for (QString& field : fields)
        field = field.trimmed();
    return fields;
}

QString FormatDMY(int day, int month, int year) {
    if (day <= 0 || month <= 0 || year <= 0)
        return {};
    const LocaleInfo& locale = Locale();
    QStringList parts;
    // With order day, month, year and separator "/", FormatDMY(3, 4, 2024) gives "03/04/2024".
    for (int kind : locale.dateOrder) {
        if (kind == kYear)
            parts << ZeroPad(year, 4);
        else
            parts << ZeroPad(kind == kMonth ? month : day, 2);
    }
    return parts.join(locale.dateSep);
}

QString FormatDateValue(double serial) {
    // Written as !(serial > 0), so a NaN is refused along with zero and negative values.
    if (!(serial > 0))
        return {};
    // floor drops the fraction that a time of day adds: 45000.75 reads as serial 45000.
    const QDate date = DateOfSerial(std::int32_t(std::floor(serial)));
    return FormatDMY(date.day(), date.month(), date.year());
}

QString BuildDateFormats(const QDate& date) {
    const QString mask = DateMaskOf(Locale().dateOrder, Locale().dateSep);
    // The mask is refreshed before the date is checked, so an invalid date still updates the
    // shared locale info; SetLocaleInfo runs only when the rebuilt mask differs.
    if (mask != Locale().dateMask) {
        LocaleInfo locale = Locale();
        locale.dateMask = mask;
        SetLocaleInfo(locale);
    }
    if (!date.isValid())
        return {};
    return FormatDMY(date.day(), date.month(), date.year());
}

QString BuildDateFormats(const QString& text) {
    return BuildDateFormats(ReadDateText(text));
}

QDate ReadDateText(const QString& input) {
    const QString text = PlainDateText(input);
    const LocaleInfo& locale = Locale();
    const QStringList fields = DateTextFields(text);
    // Each field takes its kind from the locale's date order and must be one or two ASCII digits,
    // or up to four for the year; one bad field fails the whole reading.
    if (fields.size() == 3) {
        int day = 0, month = 0, year = 0;
        bool allRead = true;
        for (int k = 0; k < 3; ++k) {
            const int kind = locale.dateOrder[k];
            const int maxLength = kind == kYear ? 4 : 2;
            bool ok = false;
            const int value = fields[k].toInt(&ok);
            ok = ok && !fields[k].isEmpty() && fields[k].size() <= maxLength &&
                 std::all_of(fields[k].begin(), fields[k].end(),
                             [](QChar c) { return c >= u'0' && c <= u'9'; });
            allRead = allRead && ok;
            (kind == kYear ? year : kind == kMonth ? month : day) = value;
        }
        // A year below 100 is refused here, so "03/04/24" is no date.
        if (allRead && year >= 100) {
            const QDate date(year, month, day);
            if (date.isValid())
                return date;
        }
    }
    // ISO yyyy-MM-dd is tried in every locale: in a day-first locale "2024-04-03" splits into
    // 2024, 04 and 03, fails the two-digit day check above, and is read here.
    const QDate iso = QDate::fromString(text, Qt::ISODate);
    if (iso.isValid())
        return iso;
    return {};
}

void ParseDateText(const QString& text, int& day, int& month, int& year) {
    if (text.size() != kDateTextLength)
        return;
    const LocaleInfo& locale = Locale();
    // Field kinds come from the short date format and start positions from the text; a field that
    // either one cannot place is skipped, and its output is left as it was.
    const std::array<int, 3> kinds = DateFieldKinds(locale.shortDateFmt, locale.dateSep);
    const std::array<int, 3> starts = DateFieldStarts(text, locale.dateSep);
    for (int k = 0; k < 3; ++k) {
        if (kinds[k] < 0 || starts[k] < 0)
            continue;
        // The year is read over four characters and the others over two; fieldValue stops at a
        // non-digit, so a one-digit field followed by the separator reads its one digit.
        const int length = kinds[k] == kYear ? 4 : 2;
        const int value = fieldValue(text.mid(starts[k], length));
        if (kinds[k] == kDay)
            day = value;
        else if (kinds[k] == kMonth)
            month = value;
        else
            year = value;
    }
}

std::int32_t DateSerial(int year, int month, int day) {
    const QDate date(year, month, day);
    if (!date.isValid())
        return 0;
    return std::int32_t(serialBase().daysTo(date));
}

QDate DateOfSerial(std::int32_t serial) {
    return serialBase().addDays(serial);
}

std::int32_t DateTextToSerial(const QString& text) {
    int day = 0, month = 0, year = 0;
    ParseDateText(text, day, month, year);
    // year stays 0 when the text is not ten characters long or its year field could not be placed.
    if (year <= 0)
        return 0;
    return DateSerial(year, month, day);
}

std::int32_t DateDayNumber(const QString& text) {
    if (text.size() != kDateTextLength)
        return 0;
    int d = 0, m = 0, y = 0;
    ParseDateText(text, d, m, y);
    // Example: "15/01/2023" in day-month-year order gives floor(2023 * 365.25 - 395.25) = 738505,
    // plus floor(1 * 30.57) = 30, plus 15, for 738550. From March on, 2 is subtracted, and every
    // date in a year divisible by 4 gets 1 more, January included.
    std::int32_t n =
        std::int32_t(std::floor(y * 365.25 - 395.25)) + std::int32_t(std::floor(m * 30.57)) + d;
    if (m > 2)
        n -= 2;
    if (y % 4 == 0)
        n += 1;
    return n;
}

int GetDaysInMonth(int year, int month) {
    // Index 0 is unused, so the month indexes the table directly.
    static constexpr int days[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    if (month == 2 && year % 4 == 0)
        return 29;
    return days[month];
}

} // namespace lib
