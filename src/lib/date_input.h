#pragma once

#include <QString>

namespace lib {

// Checks a typed date text against a range of day numbers (DateDayNumber); the caller has put
// the text's day number into value. Characters other than digits and the date separator, or a
// month outside 1 to 12, show the range box, clear text and value and give false. A day that
// the month does not have sets value to 0. Then true when lo <= value <= hi; otherwise the
// range box and false, the text kept. The fields are read in the locale's date order.
bool CheckDateInput(const QString& title, const QString& what, QString& text,
                    const QString& rangeText, float& value, float lo, float hi);

// The range box of a typed date.
void ShowInputRangeError(const QString& input, const QString& rangeText, const QString& title,
                         const QString& what);

} // namespace lib
