#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace lib {

// Date texts are ten characters: two-digit day and month and four-digit year in the locale's
// order, joined by its date separator (locale_info.h). A date serial counts whole days from
// 30 December 1899.

// "" when any part is 0 or less.
QString FormatDMY(int day, int month, int year);
// The date text of a date serial (a time of day is dropped); "" when the value is not above 0.
QString FormatDateValue(double serial);
// A typed or stored date text made plain for reading: digits of any script become 0-9, and
// invisible marks (direction marks) are dropped; blanks around are trimmed.
QString PlainDateText(const QString& text);
// A stored date text with "/" in place of each invisible mark (a direction mark), so that a
// date written under such a separator shows its separators.
QString WithVisibleSeparators(const QString& text);
// The fields of a plain date text parted by "/", "." or "-" (or the locale's own date
// separator), blanks around each dropped; three for a date.
QStringList DateTextFields(const QString& plainText);

// The date text of a date as the platform gives it (date picker, today); also rebuilds the
// locale's date mask from its date order.
QString BuildDateFormats(const QDate& date);
// The same for a date held as text: a date text, the fields in the locale's order with one or
// two digits for day and month, parted by "/", "." or "-" and in any script's digits, or an ISO
// date (yyyy-MM-dd); "" when it is no date.
QString BuildDateFormats(const QString& text);
// The date a text of one of those forms names; an invalid QDate otherwise.
QDate ReadDateText(const QString& text);
// The dates a stored text can mean whatever order the computer that wrote it used: the
// four-digit year first (year, month, day); a day, a month in letters and a four-digit year
// (each month the letters can name: a whole name, a short name or a beginning of three
// letters or more, in English, French, German or this computer's language); or day and
// month in either order before a four-digit year. Day before month comes first; none for a
// two-digit year or any other text.
QList<QDate> DateReadings(const QString& text);
// The date a stored text names when it can mean that one date alone; an invalid QDate for a
// text that could mean two dates, or none.
QDate ReadUnambiguousDate(const QString& text);
// A date in this computer's long date form, without the weekday: "3 April 2024" (en_GB),
// "April 3, 2024" (en_US), "3. April 2024" (de_DE), "2024年4月3日" (ja_JP).
QString LongDateText(const QDate& date);
// The dates a stored text can mean, each in this computer's long date form ("12 November 2025
// or  11 December 2025"); "" when it can mean none.
QString DateReadingsText(const QString& text);
// The text between Unicode first-strong isolates: typed or stored text shown inside a sentence
// keeps its own reading order (an Arabic-digit date is not turned round in a box).
QString Isolated(const QString& text);
// Fills day, month and year from a ten-character date text read in the short date format's
// field order; leaves them untouched when the text is not ten characters long.
void ParseDateText(const QString& text, int& day, int& month, int& year);
// The serial of a date text; 0 when the text is not a valid date.
std::int32_t DateTextToSerial(const QString& text);
// The serial of a calendar date; 0 for an invalid one.
std::int32_t DateSerial(int year, int month, int day);
// The date of a serial.
QDate DateOfSerial(std::int32_t serial);
// The day number that typed dates are compared by, with its own leap-year rule; 0 when the
// text is not ten characters long. Compare only with bounds computed by this same function.
std::int32_t DateDayNumber(const QString& text);
// Days of the month; February has 29 in every year divisible by 4; 0 outside 1 to 12.
int GetDaysInMonth(int year, int month);

} // namespace lib
