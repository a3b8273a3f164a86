// The extended-precision numbers of a run's two quotients: sign, 15-bit exponent and 64-bit
// significand, computed with integers alone so that every processor and compiler gives the same
// bits (the same as the x86 floating-point unit's 80-bit format, rounding to nearest).
#pragma once

#include "errors.h"
#include "uint128.h"

#include <bit>
#include <cstdint>

namespace estimation {

// |value| = significand x 2^binary_exponent(value). Normal values (exponent 1 ... 32766) have the
// significand's top bit set; zero and the subnormals have exponent 0 and a clear top bit, and
// exponent 32767 holds the infinities (significand 2^63) and the NaNs.
struct Extended {
    bool negative = false;
    std::uint16_t exponent = 0; // biased by 16383
    std::uint64_t significand = 0;

    friend constexpr bool operator==(const Extended&, const Extended&) = default;
};

inline constexpr int extended_bias = 16383;
inline constexpr std::uint16_t extended_special_exponent = 0x7FFF;

// The power of two of the significand's lowest bit; the subnormals share exponent 1's.
constexpr int binary_exponent(Extended v) {
    return (v.exponent == 0 ? 1 : v.exponent) - extended_bias - 63;
}

constexpr bool is_finite(Extended v) {
    return v.exponent != extended_special_exponent;
}

// |a| < |b| for finite a and b: the exponent first, the significand within it (a subnormal's
// significand lies below every normal one's, so this also holds across exponents 0 and 1).
constexpr bool magnitude_below(Extended a, Extended b) {
    return a.exponent != b.exponent ? a.exponent < b.exponent : a.significand < b.significand;
}

namespace extended_detail {

constexpr int bit_width(uint128 v) {
    const auto high = static_cast<std::uint64_t>(v >> 64);
    return high != 0 ? 128 - std::countl_zero(high)
                     : 64 - std::countl_zero(static_cast<std::uint64_t>(v));
}

// The normal value nearest to (q + f) x 2^power, ties to even, for q > 0 and a fraction f that is 0
// or, when `inexact`, strictly between 0 and 1. f can only break a tie, so q must have more than 64
// bits whenever it is inexact. The result must lie in the normal range, as every value of a run
// does.
constexpr Extended round_to_nearest(bool negative, uint128 q, bool inexact, int power) {
    const int width = bit_width(q);
    if (width <= 64) { // exact: only normalised
        const auto kept = static_cast<std::uint64_t>(q) << (64 - width);
        return {.negative = negative,
                .exponent = static_cast<std::uint16_t>(power + width - 1 + extended_bias),
                .significand = kept};
    }
    int shift = width - 64;
    auto kept = static_cast<std::uint64_t>(q >> shift);
    const uint128 dropped = q & ((uint128{1} << shift) - 1);
    const uint128 half = uint128{1} << (shift - 1);
    const bool above_half = dropped > half || (dropped == half && inexact);
    const bool tie = dropped == half && !inexact;
    if (above_half || (tie && (kept & 1) != 0)) {
        ++kept;
        if (kept == 0) { // carried out of 64 bits: 2^64 is 2^63 one exponent up
            kept = std::uint64_t{1} << 63;
            ++shift;
        }
    }
    return {.negative = negative,
            .exponent = static_cast<std::uint16_t>(power + shift + 63 + extended_bias),
            .significand = kept};
}

} // namespace extended_detail

// The extended value nearest to v (ties to even): exact below 2^64.
constexpr Extended to_extended(uint128 v) {
    if (v == 0)
        return {};
    return extended_detail::round_to_nearest(false, v, false, 0);
}

// dividend / divisor rounded to nearest (ties to even), for a finite dividend that is zero or at
// least 2^-16350, so that the quotient is a normal value (a run divides integers). 0 / 0 is the
// invalid operation; a run meets no other division by zero, so any is refused the same way.
constexpr Extended divide(Extended dividend, std::int32_t divisor) {
    if (divisor == 0)
        throw EInvalidOp();
    const bool negative = dividend.negative != (divisor < 0);
    if (dividend.significand == 0)
        return {.negative = negative};
    const auto magnitude =
        static_cast<std::uint32_t>(divisor < 0 ? -std::int64_t{divisor} : divisor);
    // The significand moved to the top of 128 bits keeps at least 96 bits in the quotient, far
    // more than rounding to 64 needs; the remainder says whether anything lies below them.
    const int lead = std::countl_zero(dividend.significand);
    const uint128 numerator = uint128{dividend.significand} << (64 + lead);
    return extended_detail::round_to_nearest(negative, numerator / magnitude,
                                             numerator % magnitude != 0,
                                             binary_exponent(dividend) - 64 - lead);
}

// The extended value nearest to 10^-5, the bound below which FloatToStr writes the exponential
// form: the correctly rounded 1 / 100000 is that nearest value.
inline constexpr Extended ten_to_minus_5 = divide(to_extended(1), 100000);

} // namespace estimation
