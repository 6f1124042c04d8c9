#pragma once

#include <QString>

namespace lib {

// floor(x * 10^n + 0.5) / 10^n, in single precision.
float RoundSingle(float x, int n);
// The same in double precision.
double RoundValue(double value, int n);
// The decimal digits of n (a minus sign when negative), padded on the left with "0" to width;
// a longer text is not cut.
QString ZeroPad(long long n, int width);
// A typed number made to use the locale's decimal separator ("0" put before a leading
// separator); a text that is no number comes back unchanged.
QString NormalizeNumberText(const QString& text);
// Whether a text reads as a number whose one decimal mark may be either separator. Digit-group
// marks are not taken: turning "1,234.5" into "1.234.5" would make a number of it that is none.
bool IsNumericText(const QString& text, QChar decimalSep, QChar otherSep);

} // namespace lib
