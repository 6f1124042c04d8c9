/*
 * Turns one keyboard key into the engine call that the matching calculator button makes. Return,
 * Enter, Backspace and Escape are matched by their Qt key code first. Any other key is then
 * matched by the single character it typed: a digit, an operator, percent or a decimal separator.
 */
#include "tools/calculator/calculator_keys.h"

#include "tools/calculator/calculator_engine.h"

namespace tools {

bool TypeCalculatorKey(CalculatorEngine& engine, int key, const QString& text) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        engine.operatorKey(QStringLiteral("="));
        return true;
    case Qt::Key_Backspace:
        engine.backspace();
        return true;
    case Qt::Key_Escape:
        engine.clear();
        return true;
    default:
        break;
    }
    // Only a single typed character can name a key below, so empty or longer text returns false.
    if (text.size() != 1)
        return false;
    const QChar c = text.front();
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
        engine.digit(c.unicode() - '0');
        return true;
    }
    switch (c.unicode()) {
    case '+':
    case '-':
    case '/':
    case '=':
        engine.operatorKey(QString(c));
        return true;
    case '*':
    // Asterisk and either case of x reach the engine as "X", its multiply operator.
    case 'x':
    case 'X':
        engine.operatorKey(QStringLiteral("X"));
        return true;
    case '%':
        engine.percentKey();
        return true;
    case '.':
    case ',':
        engine.decimalKey();
        return true;
    default:
        return false;
    }
}

} // namespace tools
