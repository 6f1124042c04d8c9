#pragma once

#include <QString>

namespace lib {

// "Message !" box with the exclamation icon and OK.
void ShowMessage(const QString& text);
// "Cell Must be Numeric  " under "Typed Error !".
void WarnNotNumeric();
// True when lo <= value <= hi; otherwise shows the range box under the caller's title, with
// the numbers written with the given number of decimals (0 to 5), and returns false. The
// value refused gets more decimals where it has them (up to 5), so that the box shows what
// was typed: 1.5 stays 1.5, not 2.
bool CheckValueRange(const QString& title, const QString& what, float value, float lo, float hi,
                     int decimals);
// "Warn Message" Yes/No question with No as default; true on Yes.
bool AskProceed(const QString& text);

// A number written with a fixed count of decimals (0 to 5) and the locale's decimal separator.
QString FormatDecimals(double value, int decimals);

} // namespace lib
