// Exact integer arithmetic wider than 64 bits, and its rounding to extended precision.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

namespace estimation {

__extension__ using uint128 = unsigned __int128;

// The extended value nearest to v (ties to even), as the processor rounds: exact below 2^64.
inline long double to_extended(uint128 v) {
    const auto high = static_cast<std::uint64_t>(v >> 64);
    if (high == 0)
        return static_cast<long double>(static_cast<std::uint64_t>(v));
    const int shift = 64 - std::countl_zero(high);
    auto kept = static_cast<std::uint64_t>(v >> shift);
    const uint128 dropped = v & ((uint128{1} << shift) - 1);
    const uint128 half = uint128{1} << (shift - 1);
    int exponent = shift;
    if (dropped > half || (dropped == half && (kept & 1) != 0)) {
        ++kept;
        if (kept == 0) { // carried out of 64 bits: 2^64 x 2^shift
            kept = std::uint64_t{1} << 63;
            exponent += 1;
        }
    }
    return std::ldexp(static_cast<long double>(kept), exponent);
}

} // namespace estimation
