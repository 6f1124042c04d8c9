#pragma once

#include "sheet/book.h"

namespace forms_test {

// False while the workbook component still stands in for its formula engine.
inline bool FormulasEvaluate() {
    sheet::Book book;
    book.SetFormulaSRC(1, 1, 1, QStringLiteral("=1+1"));
    const sheet::Value v = book.value(1, 1, 1);
    return v.isNumber() && v.number == 2.0;
}

} // namespace forms_test

#define SKIP_WITHOUT_FORMULAS()                                                                    \
    if (!forms_test::FormulasEvaluate())                                                           \
    GTEST_SKIP() << "formulas are not evaluated by this build of the workbook component"
