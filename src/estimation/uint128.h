// Exact unsigned integers of 128 bits, for products wider than 64 bits: the compiler's own type
// where it has one (64-bit targets), else a pair of 64-bit words with the few operations the
// program uses (32-bit targets).
#pragma once

#include <cstdint>

namespace estimation {

// Arithmetic modulo 2^128, as the built-in type's; division by a 32-bit divisor only.
class Uint128Pair {
public:
    constexpr Uint128Pair() = default;
    constexpr Uint128Pair(std::uint64_t v) // NOLINT(google-explicit-constructor): as a built-in
        : low_(v) {}

    constexpr explicit operator std::uint64_t() const { return low_; }

    friend constexpr bool operator==(Uint128Pair a, Uint128Pair b) = default;
    friend constexpr bool operator<(Uint128Pair a, Uint128Pair b) {
        return a.high_ != b.high_ ? a.high_ < b.high_ : a.low_ < b.low_;
    }
    friend constexpr bool operator>(Uint128Pair a, Uint128Pair b) { return b < a; }
    friend constexpr bool operator<=(Uint128Pair a, Uint128Pair b) { return !(b < a); }
    friend constexpr bool operator>=(Uint128Pair a, Uint128Pair b) { return !(a < b); }

    friend constexpr Uint128Pair operator+(Uint128Pair a, Uint128Pair b) {
        const std::uint64_t low = a.low_ + b.low_;
        return {a.high_ + b.high_ + (low < a.low_ ? 1 : 0), low};
    }
    friend constexpr Uint128Pair operator-(Uint128Pair a, Uint128Pair b) {
        return {a.high_ - b.high_ - (a.low_ < b.low_ ? 1 : 0), a.low_ - b.low_};
    }
    friend constexpr Uint128Pair operator*(Uint128Pair a, Uint128Pair b) {
        const Uint128Pair low = wide_product(a.low_, b.low_);
        return {low.high_ + a.high_ * b.low_ + a.low_ * b.high_, low.low_};
    }
    friend constexpr Uint128Pair operator&(Uint128Pair a, Uint128Pair b) {
        return {a.high_ & b.high_, a.low_ & b.low_};
    }
    // Shifts by 0 ... 127 bits.
    friend constexpr Uint128Pair operator<<(Uint128Pair a, int shift) {
        if (shift == 0)
            return a;
        if (shift >= 64)
            return {a.low_ << (shift - 64), 0};
        return {(a.high_ << shift) | (a.low_ >> (64 - shift)), a.low_ << shift};
    }
    friend constexpr Uint128Pair operator>>(Uint128Pair a, int shift) {
        if (shift == 0)
            return a;
        if (shift >= 64)
            return {0, a.high_ >> (shift - 64)};
        return {a.high_ >> shift, (a.low_ >> shift) | (a.high_ << (64 - shift))};
    }
    // Long division by 32-bit digits.
    friend constexpr Uint128Pair operator/(Uint128Pair a, std::uint32_t divisor) {
        std::uint64_t remainder = 0;
        return divide(a, divisor, remainder);
    }
    friend constexpr Uint128Pair operator%(Uint128Pair a, std::uint32_t divisor) {
        std::uint64_t remainder = 0;
        divide(a, divisor, remainder);
        return remainder;
    }

private:
    constexpr Uint128Pair(std::uint64_t high, std::uint64_t low)
        : high_(high)
        , low_(low) {}

    static constexpr Uint128Pair wide_product(std::uint64_t a, std::uint64_t b) {
        const std::uint64_t a0 = a & 0xFFFF'FFFFu;
        const std::uint64_t a1 = a >> 32;
        const std::uint64_t b0 = b & 0xFFFF'FFFFu;
        const std::uint64_t b1 = b >> 32;
        const std::uint64_t p00 = a0 * b0;
        const std::uint64_t p01 = a0 * b1;
        const std::uint64_t p10 = a1 * b0;
        const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFF'FFFFu) + (p10 & 0xFFFF'FFFFu);
        return {a1 * b1 + (p01 >> 32) + (p10 >> 32) + (middle >> 32),
                (middle << 32) | (p00 & 0xFFFF'FFFFu)};
    }

    static constexpr Uint128Pair divide(Uint128Pair a, std::uint32_t divisor,
                                        std::uint64_t& remainder) {
        const std::uint64_t digits[4] = {a.high_ >> 32, a.high_ & 0xFFFF'FFFFu, a.low_ >> 32,
                                         a.low_ & 0xFFFF'FFFFu};
        std::uint64_t quotient[4] = {};
        remainder = 0;
        for (int i = 0; i < 4; ++i) {
            const std::uint64_t part = (remainder << 32) | digits[i];
            quotient[i] = part / divisor;
            remainder = part % divisor;
        }
        return {(quotient[0] << 32) | quotient[1], (quotient[2] << 32) | quotient[3]};
    }

    std::uint64_t high_ = 0;
    std::uint64_t low_ = 0;
};

#if defined(__SIZEOF_INT128__)
__extension__ using uint128 = unsigned __int128;
#else
using uint128 = Uint128Pair;
#endif

} // namespace estimation
