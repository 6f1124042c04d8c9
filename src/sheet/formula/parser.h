#pragma once

#include "sheet/formula/formula.h"
#include "sheet/formula/lexer.h"

#include <QString>

#include <functional>
#include <memory>

namespace sheet {

struct ParseContext {
    FormulaSyntax syntax;
    int sheet = 1; // the sheet the formula stands on
    // Sheet number of a name, 0 when there is none.
    std::function<int(const QString&)> sheetByName;
};

// Parses formula text, with or without its leading "=".
// Throws Error(err::BadFormula) when the text is no formula we can read.
std::unique_ptr<Formula> parseFormula(const QString& text, const ParseContext& context);

// Reads "$A$1", "B2" or "$K3"; false when the text is no cell address.
bool parseCellAddress(const QString& text, int& row, int& col, bool& absRow, bool& absCol);

} // namespace sheet
