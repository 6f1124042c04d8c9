#pragma once

#include <cmath>

namespace reports {

// A month total or count rounded to a whole number, a half going to the even neighbour
// (310.5 gives 310, 311.5 gives 312).
inline double RoundHalfEven(double value) {
    const double down = std::floor(value);
    const double diff = value - down;
    if (diff > 0.5)
        return down + 1;
    if (diff < 0.5)
        return down;
    return std::fmod(down, 2.0) == 0.0 ? down : down + 1;
}

} // namespace reports
