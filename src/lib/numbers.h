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
// Whether a text reads as a number where decimalSep is the decimal separator and groupSep a
// digit-group mark.
bool IsNumericText(const QString& text, QChar decimalSep, QChar groupSep);

} // namespace lib
