/*
 * Reads and checks dates typed as text in the date order that Locale() gives. ReadTypedDate first
 * tries the locale's short date format, then the three-field forms, handing a year-first text to
 * ReadUnambiguousDate. CheckDateInput reads fixed-width fields and reports failures through
 * ShowInputRangeError.
 */
#include "lib/date_input.h"

#include "lib/dates.h"
#include "lib/locale_info.h"
#include "lib/messages.h"

namespace lib {

namespace {

bool onlyDigitsAndSeparator(const QString& text, QChar separator) {
    for (QChar c : text)
        if (!(c >= u'0' && c <= u'9') && c != separator)
            return false;
    return true;
}

// An empty or non-numeric slice gives 0, which the month check refuses and the day check turns
// into a value of 0.
int fieldAt(const QString& text, int start, int length) {
    bool ok = false;
    const int value = text.mid(start, length).toInt(&ok);
    return ok ? value : 0;
}

} // namespace

QDate ReadTypedDate(const QString& text) {
    const LocaleInfo& locale = Locale();
    const QString typed = PlainDateText(text);
    // Also the short date exactly as the locale writes it, with its own closing marks
    // ("3.2.2025.").
    const QDate asWritten = QDate::fromString(typed, locale.shortDateFmt);
    if (asWritten.isValid())
        return asWritten;
    // Otherwise a date text in the locale's order, its year typed whole.
    const QStringList fields = DateTextFields(typed);
    if (fields.size() != 3)
        return {};
    // A text that begins with a four-digit year is year, month and day in every locale.
    if (fields[0].size() == 4 && locale.dateOrder[0] != kYear)
        return ReadUnambiguousDate(typed);
    // The field at the locale's year position must have four characters: in a day-month-year
    // locale, 05.03.19 is refused here.
    for (std::size_t k = 0; k < 3; ++k) {
        if (locale.dateOrder[k] == kYear && fields[qsizetype(k)].size() != 4)
            return {};
    }
    return ReadDateText(typed);
}

QString TypedDatePattern() {
    const LocaleInfo& locale = Locale();
    QStringList parts;
    // Day, month and year with the separator "." give "dd.mm.yyyy"; any kind other than year or
    // month is written as dd.
    for (int kind : locale.dateOrder)
        parts << (kind == kYear    ? QStringLiteral("yyyy")
                  : kind == kMonth ? QStringLiteral("mm")
                                   : QStringLiteral("dd"));
    return parts.join(locale.dateSep);
}

void ShowInputRangeError(const QString& input, const QString& rangeText, const QString& title,
                         const QString& what) {
    const QString text = QStringLiteral("Input Value = ") + Isolated(input) + kLineBreak +
                         kLineBreak + what + QStringLiteral(" must be between  ") + kLineBreak +
                         rangeText + kLineBreak;
    MsgBox(text, vbOKOnly | vbExclamation, title);
}

bool CheckDateInput(const QString& title, const QString& what, QString& text,
                    const QString& rangeText, float& value, float lo, float hi) {
    const LocaleInfo& locale = Locale();
    const QChar separator = locale.dateSep.isEmpty() ? QChar(u'/') : locale.dateSep[0];
    // Shows the box while text still holds the input, then zeroes value and clears text.
    auto refuse = [&] {
        ShowInputRangeError(text, rangeText, title, what);
        value = 0;
        text.clear();
        return false;
    };
    if (!onlyDigitsAndSeparator(text, separator))
        return refuse();

    // The fields stand where the locale's date mask puts them.
    int day = 0, month = 0, year = 0;
    int start = 0;
    // Fields have fixed widths, 2 for day and month and 4 for year, each followed by the
    // separator's length: in day.month.year order, 05.03.2019 reads the day at 0, the month at 3
    // and the year at 6.
    for (int kind : locale.dateOrder) {
        const int length = kind == kYear ? 4 : 2;
        const int field = fieldAt(text, start, length);
        if (kind == kYear)
            year = field;
        else if (kind == kMonth)
            month = field;
        else
            day = field;
        start += length + int(locale.dateSep.size());
    }
    if (month < 1 || month > 12)
        return refuse();
    if (day < 1 || day > GetDaysInMonth(year, month))
        value = 0;
    if (lo <= value && value <= hi)
        return true;
    ShowInputRangeError(text, rangeText, title, what);
    return false;
}

} // namespace lib
