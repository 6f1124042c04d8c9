#pragma once

#include "sheet/locale_record.h"

#include <QLocale>
#include <QString>

#include <array>

namespace lib {

// Kinds of the fields of a date text.
enum DateField : int { kDay = 0, kMonth = 1, kYear = 2 };

// How the user's locale writes lists, numbers and dates; read once at start-up.
struct LocaleInfo {
    QString listSep = QStringLiteral(","); // between the arguments of written formulas
    QString decimalSep = QStringLiteral(".");
    int commaDecimal = 0; // 1 when decimalSep is ","
    QString shortDateFmt = QStringLiteral("dd/MM/yyyy");
    QString dateSep = QStringLiteral("/");
    int isUsEnglish = 0;                               // 1 for US English
    std::array<int, 3> dateOrder{kDay, kMonth, kYear}; // field kind at positions 1, 2, 3
    QString dateMask = QStringLiteral("00/00/0000");   // input mask of typed dates
};

// The program's locale values. The shell calls InitLocale once at start-up (after the
// QApplication exists); tests fix their own with SetLocaleInfo or UseLocale.
const LocaleInfo& Locale();
// Installs the values and gives new workbooks the matching locale record.
void SetLocaleInfo(const LocaleInfo& info);
// Reads the system locale (QLocale::system()) into the program's locale values, and puts the
// C library's number locale back to "C".
void InitLocale();
// The values for a given Qt locale: list separator ";" where the decimal separator is ",",
// else ","; the date order and separator from its short date format.
LocaleInfo LocaleInfoFor(const QLocale& locale);
// Convenience for tests and start-up: LocaleInfoFor(QLocale(name)) installed.
void UseLocale(const QString& name);

// Single values of a Qt locale.
QString GetListSeparator(const QLocale& locale = QLocale::system());
QString GetDecimalSeparator(const QLocale& locale = QLocale::system());
// The short date format, with a two-digit year widened to four digits.
QString GetShortDateFormat(const QLocale& locale = QLocale::system());
QString GetDateSeparator(const QLocale& locale = QLocale::system());

// Where the three fields of a date text or format start: 0, then just after the first and the
// second separator (-1 for a separator that is missing).
std::array<int, 3> DateFieldStarts(const QString& text, const QString& dateSep);
// Field kinds of a short date format at its three positions (-1 for a field of another letter).
std::array<int, 3> DateFieldKinds(const QString& shortDateFmt, const QString& dateSep);
// The date order of InitLocale: unknown fields count as day.
std::array<int, 3> DateOrderOf(const QString& shortDateFmt, const QString& dateSep);
// "00" for day and month, "0000" for the year, in order, joined by the separator.
QString DateMaskOf(const std::array<int, 3>& order, const QString& dateSep);
// The record the workbook component uses for the same values.
sheet::LocaleRecord LocaleRecordOf(const LocaleInfo& info);

} // namespace lib
