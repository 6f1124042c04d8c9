#pragma once

#include <QString>

namespace tools {

class CalculatorEngine;

// A key typed on the keyboard, taken as desktop calculators take it: the digits, + - / and * (or
// x) for the operators, = or Return for the result, the decimal point (a comma too), %,
// Backspace for the last digit typed and Escape to clear. key is the Qt key, text the
// characters it produced. False, with the engine untouched, for any other key.
bool TypeCalculatorKey(CalculatorEngine& engine, int key, const QString& text);

} // namespace tools
