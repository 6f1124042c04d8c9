/*
 * Shows the program's message boxes: notices, a range refusal and a Yes/No question.
 * FormatDecimals writes their numbers with 0 to 5 decimals and the locale's separator, and
 * FormatAsTyped gives a refused value the extra decimals it needs.
 */
#include "lib/notices.h"

#include "lib/locale_info.h"
#include "lib/messages.h"

#include <algorithm>

namespace lib {

void ShowMessage(const QString& text) {
    MsgBox(text, vbOKOnly | vbExclamation, QStringLiteral("Message !"));
}

void WarnNotNumeric() {
    MsgBox(QStringLiteral("Cell Must be Numeric  "), vbOKOnly | vbExclamation,
           QStringLiteral("Typed Error !"));
}

QString FormatDecimals(double value, int decimals) {
    decimals = std::clamp(decimals, 0, 5);
    QString text = QString::number(value, 'f', decimals);
    // A value that rounds to zero is rewritten as plain zero, so -0.001 with 2 decimals gives
    // "0.00" rather than "-0.00". The test reads the text before the separator is swapped.
    if (text.toDouble() == 0.0)
        text = QString::number(0.0, 'f', decimals); // no "-0.00"
    if (decimals > 0)
        text.replace(u'.', Locale().decimalSep);
    return text;
}

namespace {
// The fewest decimals from the least given, up to 5, that write the value as it is.
QString FormatAsTyped(float value, int leastDecimals) {
    int decimals = std::clamp(leastDecimals, 0, 5);
    // The comparison is in float. For 1.5f from 0 decimals, "2" differs, so the loop tries "1.5",
    // which matches, and 1.5 is kept.
    while (decimals < 5 && float(QString::number(value, 'f', decimals).toDouble()) != value)
        ++decimals;
    return FormatDecimals(value, decimals);
}
} // namespace

bool CheckValueRange(const QString& title, const QString& what, float value, float lo, float hi,
                     int decimals) {
    // A NaN fails both tests and is refused.
    if (lo <= value && value <= hi)
        return true;
    const QString text = title + QStringLiteral(" Value = ") + FormatAsTyped(value, decimals) +
                         kLineBreak + kLineBreak + what + QStringLiteral(" must be between  ") +
                         FormatDecimals(lo, decimals) + QStringLiteral(" and ") +
                         FormatDecimals(hi, decimals);
    MsgBox(text, vbOKOnly | vbExclamation, title);
    return false;
}

bool AskProceed(const QString& text) {
    const QString question = text + QStringLiteral(" !!") + kLineBreak + kLineBreak +
                             QStringLiteral(" Will you Proceed ? ");
    return MsgBox(question, vbYesNo | vbExclamation | vbDefaultButton2,
                  QStringLiteral("Warn Message")) == vbYes;
}

} // namespace lib
