#pragma once

#include "sheet/formula/formula.h"

#include <QString>

namespace sheet {

struct FunctionInfo {
    FunctionId id;
    const char* name; // canonical (English, upper case)
    int minArgs;
    int maxArgs;
};

// The function of a name, any case; nullptr for a name we do not know.
const FunctionInfo* findFunction(const QString& name);
const FunctionInfo& functionInfo(FunctionId id);

} // namespace sheet
