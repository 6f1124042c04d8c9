#pragma once

#include <QtGlobal>

#include <cmath>

namespace shell {

// A cell's number rounded half up to a whole number; 0 when it is not finite or lies outside
// the 32-bit range.
inline qint32 WholeNumber(double value) {
    if (!std::isfinite(value) || std::abs(value) > 2147483647.0)
        return 0;
    return qint32(std::floor(value + 0.5));
}

} // namespace shell
