/*
 * Turns a binary floating-point magnitude into its full decimal digits and rounds such digit
 * strings. exact_decimal reduces the value to an integer times a power of two, multiplies that out
 * in BigDecimal and places the decimal point by counting digits. round_half_away then works on the
 * text alone, so its result suffers no earlier rounding.
 */
#include "exact_decimal.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace estimation {
namespace {

// A non-negative integer in base 10^9, least significant limb first.
class BigDecimal {
public:
    // The do-while stores one limb even for zero, so limbs_ is never empty.
    explicit BigDecimal(std::uint64_t value) {
        do {
            limbs_.push_back(static_cast<std::uint32_t>(value % base));
            value /= base;
        } while (value != 0);
    }

    // factor < 2^32: a limb times the factor plus the carry stays below 2^64.
    void multiply(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (auto& limb : limbs_) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product % base);
            carry = product / base;
        }
        // The final carry is below factor, which may exceed 10^9 (5^13 does), so it can need two
        // new limbs.
        while (carry != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(carry % base));
            carry /= base;
        }
    }

    // chunk must equal factor^per_chunk and fit 32 bits; rest then stays below it. For 5^30: two
    // multiplies by 5^13, then one by 5^4 = 625.
    void multiply_by_power(std::uint32_t factor, int exponent, std::uint32_t chunk, int per_chunk) {
        for (; exponent >= per_chunk; exponent -= per_chunk)
            multiply(chunk);
        std::uint32_t rest = 1;
        for (; exponent > 0; --exponent)
            rest *= factor;
        multiply(rest);
    }

    std::string to_string() const {
        std::string text;
        text.reserve(limbs_.size() * 9);
        for (std::size_t at = limbs_.size(); at-- > 0;) { // most significant first
            char limb[9];
            std::uint32_t value = limbs_[at];
            for (int i = 8; i >= 0; --i, value /= 10)
                limb[i] = static_cast<char>('0' + value % 10);
            text.append(limb, 9);
        }
        // Each limb is written with all nine digits, since inner zeros count; only the top limb's
        // padding is stripped here.
        const auto first = text.find_first_not_of('0');
        return first == std::string::npos ? "0" : text.substr(first);
    }

private:
    static constexpr std::uint64_t base = 1'000'000'000;
    std::vector<std::uint32_t> limbs_;
};

} // namespace

ExactDecimal exact_decimal(Extended v) {
    // |v| = mantissa x 2^exponent, the mantissa odd whenever the exponent is negative.
    std::uint64_t mantissa = v.significand;
    int exponent = binary_exponent(v);
    // Dropping factors of two keeps the power of five small: 1.5 arrives as 3 x 2^62 x 2^-63 and
    // becomes 3 x 2^-1, giving 3 x 5 = 15 with one fraction digit.
    while ((mantissa & 1) == 0 && exponent < 0) {
        mantissa >>= 1;
        ++exponent;
    }

    BigDecimal number(mantissa);
    int fraction_digits = 0;
    if (exponent >= 0) {
        number.multiply_by_power(2, exponent, 1u << 29, 29);
    } else {
        number.multiply_by_power(5, -exponent, 1'220'703'125u, 13); // 5^13
        fraction_digits = -exponent;
    }

    ExactDecimal result{.digits = number.to_string()};
    // Taken before the trailing zeros go, as they count towards the magnitude: 100 gives point 3,
    // then digits "1". 2^-5 gives "3125" and point 4 - 5 = -1.
    result.point = static_cast<int>(result.digits.size()) - fraction_digits;
    const auto last = result.digits.find_last_not_of('0');
    result.digits.erase(last + 1);
    return result;
}

ExactDecimal round_half_away(const ExactDecimal& value, int keep) {
    const auto size = static_cast<int>(value.digits.size());
    if (keep >= size) {
        ExactDecimal padded = value;
        padded.digits.append(static_cast<std::size_t>(keep - size), '0');
        return padded;
    }
    // The expansion is exact, so a first dropped digit of 5 or more means at least half a unit.
    const bool up = keep >= 0 && value.digits[static_cast<std::size_t>(keep)] >= '5';
    ExactDecimal rounded{.digits =
                             keep > 0 ? value.digits.substr(0, static_cast<std::size_t>(keep)) : "",
                         .point = value.point};
    if (!up)
        return rounded;
    int i = keep - 1;
    for (; i >= 0 && rounded.digits[static_cast<std::size_t>(i)] == '9'; --i)
        rounded.digits[static_cast<std::size_t>(i)] = '0';
    // With keep = 2, "996" at point 1 becomes "10" at point 2; with keep = 0, "7" becomes "1", one
    // place up.
    if (i >= 0) {
        ++rounded.digits[static_cast<std::size_t>(i)];
    } else {
        // All nines (or nothing kept): the carry adds a leading 1 and moves the point.
        rounded.digits.assign(static_cast<std::size_t>(std::max(keep, 1)), '0');
        rounded.digits[0] = '1';
        ++rounded.point;
    }
    return rounded;
}

} // namespace estimation
