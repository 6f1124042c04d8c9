#pragma once

#include "sheet/formula/formula.h"
#include "sheet/formula/lexer.h"

#include <QString>

#include <functional>

namespace sheet {

// Writes a parsed formula back as text without the leading "=": function names in upper
// case, the syntax's list and decimal separators. sheetName gives "" for a sheet that is gone.
QString printFormula(const Formula& formula, const FormulaSyntax& syntax,
                     const std::function<QString(int)>& sheetName);

// A number as a formula writes it: the shortest text that reads back as the same number.
QString formulaNumberText(double number, QChar decimalSeparator);

} // namespace sheet
