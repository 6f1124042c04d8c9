#pragma once

#include <QDate>
#include <QString>

namespace lib {

// Checks a typed date text against a range of day numbers (DateDayNumber); the caller has put
// the text's day number into value. Characters other than digits and the date separator, or a
// month outside 1 to 12, show the range box, clear text and value and give false. A day that
// the month does not have sets value to 0. Then true when lo <= value <= hi; otherwise the
// range box and false, the text kept. The fields are read in the locale's date order.
bool CheckDateInput(const QString& title, const QString& what, QString& text,
                    const QString& rangeText, float& value, float lo, float hi);

// The date a typed text names as a whole: day, month and year in the locale's order, parted by
// "/", "." or "-" (or the locale's own separator), one or two digits for day and month and four
// for the year, in the locale's own digits or in 0-9, blanks around allowed; or the text as the
// locale's short date format writes it; or, in every locale, a four-digit year first, then month
// and day. An invalid QDate for anything else, an impossible day included (31 February).
QDate ReadTypedDate(const QString& text);
// How a typed date is written in the locale, such as "dd.mm.yyyy" or "mm/dd/yyyy".
QString TypedDatePattern();

// The range box of a typed date.
void ShowInputRangeError(const QString& input, const QString& rangeText, const QString& title,
                         const QString& what);

} // namespace lib
