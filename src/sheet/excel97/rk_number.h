#pragma once

#include <cstdint>
#include <optional>

namespace sheet::xls {

// The 32-bit RK form of a number (a 30-bit integer or the high bits of a double, either one
// possibly divided by 100), when it holds the number exactly.
std::optional<std::uint32_t> toRk(double number);
double fromRk(std::uint32_t rk);

} // namespace sheet::xls
