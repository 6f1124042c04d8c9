/*
 * Converts between doubles and the 32-bit RK form. toRk tries, in order, a whole number, the
 * double's own high 32 bits, then both of those again for the number times 100. fromRk undoes each
 * form, and a scaled form is kept only when fromRk gives back the same double.
 */
#include "sheet/excel97/rk_number.h"

#include <cmath>
#include <cstring>

namespace sheet::xls {

namespace {
constexpr double kMaxRkInteger = 536870911.0; // 2^29 - 1
constexpr double kMinRkInteger = -536870912.0;

bool isRkInteger(double v) {
    return v == std::floor(v) && v >= kMinRkInteger && v <= kMaxRkInteger;
}

std::optional<std::uint32_t> highBits(double v) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    // Accepted only when the low 32 bits and the two lowest bits of the high word are zero, since
    // those two bits become the RK flags.
    if ((bits & 0x3FFFFFFFFull) != 0)
        return std::nullopt;
    return std::uint32_t(bits >> 32);
}

std::uint32_t integerRk(double v) {
    return std::uint32_t(std::int32_t(v)) << 2 | 2u;
}
} // namespace

double fromRk(std::uint32_t rk) {
    double v = 0;
    if (rk & 2) {
        // Bit 1 marks an integer held in bits 2 to 31; the signed shift keeps its sign.
        v = double(std::int32_t(rk) >> 2);
    } else {
        const std::uint64_t bits = std::uint64_t(rk & ~3u) << 32;
        std::memcpy(&v, &bits, sizeof v);
    }
    // Bit 0 means divide by 100: 12.34 scales to 1234, which encodes as 1234 << 2 | 2 | 1 = 4939
    // and decodes back to 1234 / 100.
    return (rk & 1) ? v / 100 : v;
}

std::optional<std::uint32_t> toRk(double number) {
    if (!std::isfinite(number))
        return std::nullopt;
    if (isRkInteger(number))
        return integerRk(number);
    if (auto high = highBits(number))
        return *high;
    // The product can round, so each scaled candidate below is decoded again and compared with the
    // input.
    const double scaled = number * 100;
    if (isRkInteger(scaled)) {
        const std::uint32_t rk = integerRk(scaled) | 1u;
        if (fromRk(rk) == number)
            return rk;
    }
    if (auto high = highBits(scaled)) {
        const std::uint32_t rk = *high | 1u;
        if (fromRk(rk) == number)
            return rk;
    }
    return std::nullopt;
}

} // namespace sheet::xls
