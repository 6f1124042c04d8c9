/*
 * Holds the table of known functions with their argument limits, looked up by name when parsing
 * and by id elsewhere.
 */
#include "sheet/formula/functions.h"

namespace sheet {

namespace {
constexpr int kManyArgs = 255;

// Entries must stay in FunctionId order, because functionInfo indexes by the id's number. The
// Unknown entry is skipped by findFunction.
const FunctionInfo kFunctions[] = {
    {FunctionId::Unknown, "", 0, kManyArgs},
    {FunctionId::If, "IF", 2, 3},
    {FunctionId::And, "AND", 1, kManyArgs},
    {FunctionId::Or, "OR", 1, kManyArgs},
    {FunctionId::Not, "NOT", 1, 1},
    {FunctionId::Count, "COUNT", 1, kManyArgs},
    {FunctionId::CountA, "COUNTA", 1, kManyArgs},
    {FunctionId::Sum, "SUM", 1, kManyArgs},
    {FunctionId::Min, "MIN", 1, kManyArgs},
    {FunctionId::Max, "MAX", 1, kManyArgs},
    {FunctionId::Year, "YEAR", 1, 1},
    {FunctionId::Len, "LEN", 1, 1},
    {FunctionId::Int, "INT", 1, 1},
    {FunctionId::Round, "ROUND", 2, 2},
    {FunctionId::DateValue, "DATEVALUE", 1, 1},
    {FunctionId::TimeValue, "TIMEVALUE", 1, 1},
};
} // namespace

const FunctionInfo* findFunction(const QString& name) {
    for (const FunctionInfo& f : kFunctions) {
        if (f.id != FunctionId::Unknown &&
            name.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

const FunctionInfo& functionInfo(FunctionId id) {
    return kFunctions[int(id)];
}

} // namespace sheet
