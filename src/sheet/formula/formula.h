#pragma once

#include <QString>

namespace sheet {

// Placeholder until the formula engine lands: keeps the canonical text only.
struct Formula {
    QString canonical;
};

} // namespace sheet
