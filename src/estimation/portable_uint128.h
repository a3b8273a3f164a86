// Unsigned integers of 128 bits from two 64-bit halves, for compilers without a 128-bit integer
// type (32-bit targets). It offers what the program does with such numbers, with the native type's
// results: arithmetic modulo 2^128, shifts, bitwise operations, comparisons, and division with
// remainder. Everything is constexpr and defined for every operand: a shift by 128 or more bits (or
// by a negative count) gives 0, and a division by zero throws std::domain_error.
#pragma once

#include <bit>
#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <utility>

namespace estimation {

class PortableUint128 {
public:
    constexpr PortableUint128() = default;
    // Implicit, as integers convert to the native type.
    constexpr PortableUint128(std::uint64_t low)
        : low_(low) {}

    static constexpr PortableUint128 from_halves(std::uint64_t high, std::uint64_t low) {
        PortableUint128 v(low);
        v.high_ = high;
        return v;
    }
    constexpr std::uint64_t high() const { return high_; }
    constexpr std::uint64_t low() const { return low_; }

    // The lower 64 bits, as the native conversion.
    explicit constexpr operator std::uint64_t() const { return low_; }

    friend constexpr bool operator==(const PortableUint128&, const PortableUint128&) = default;
    friend constexpr bool operator<(PortableUint128 a, PortableUint128 b) {
        return a.high_ != b.high_ ? a.high_ < b.high_ : a.low_ < b.low_;
    }
    friend constexpr bool operator>(PortableUint128 a, PortableUint128 b) { return b < a; }
    friend constexpr bool operator<=(PortableUint128 a, PortableUint128 b) { return !(b < a); }
    friend constexpr bool operator>=(PortableUint128 a, PortableUint128 b) { return !(a < b); }

    friend constexpr PortableUint128 operator~(PortableUint128 v) {
        return from_halves(~v.high_, ~v.low_);
    }
    friend constexpr PortableUint128 operator&(PortableUint128 a, PortableUint128 b) {
        return from_halves(a.high_ & b.high_, a.low_ & b.low_);
    }
    friend constexpr PortableUint128 operator|(PortableUint128 a, PortableUint128 b) {
        return from_halves(a.high_ | b.high_, a.low_ | b.low_);
    }
    friend constexpr PortableUint128 operator^(PortableUint128 a, PortableUint128 b) {
        return from_halves(a.high_ ^ b.high_, a.low_ ^ b.low_);
    }

    friend constexpr PortableUint128 operator+(PortableUint128 a, PortableUint128 b) {
        const std::uint64_t low = a.low_ + b.low_;
        return from_halves(a.high_ + b.high_ + (low < a.low_ ? 1 : 0), low);
    }
    friend constexpr PortableUint128 operator-(PortableUint128 a, PortableUint128 b) {
        return from_halves(a.high_ - b.high_ - (a.low_ < b.low_ ? 1 : 0), a.low_ - b.low_);
    }
    friend constexpr PortableUint128 operator*(PortableUint128 a, PortableUint128 b) {
        // The cross products reach only the upper half; their own upper halves fall off the top.
        const PortableUint128 low_product = wide_product(a.low_, b.low_);
        return from_halves(low_product.high_ + a.high_ * b.low_ + a.low_ * b.high_,
                           low_product.low_);
    }
    friend constexpr PortableUint128 operator/(PortableUint128 a, PortableUint128 b) {
        PortableUint128 remainder;
        return divide(a, b, remainder);
    }
    friend constexpr PortableUint128 operator%(PortableUint128 a, PortableUint128 b) {
        PortableUint128 remainder;
        divide(a, b, remainder);
        return remainder;
    }

    template <std::integral Count>
    friend constexpr PortableUint128 operator<<(PortableUint128 v, Count count) {
        if (std::cmp_less(count, 0) || std::cmp_greater_equal(count, 128))
            return {};
        const auto n = static_cast<unsigned>(count);
        if (n >= 64)
            return from_halves(v.low_ << (n - 64), 0);
        if (n == 0)
            return v;
        return from_halves(v.high_ << n | v.low_ >> (64 - n), v.low_ << n);
    }
    template <std::integral Count>
    friend constexpr PortableUint128 operator>>(PortableUint128 v, Count count) {
        if (std::cmp_less(count, 0) || std::cmp_greater_equal(count, 128))
            return {};
        const auto n = static_cast<unsigned>(count);
        if (n >= 64)
            return PortableUint128(v.high_ >> (n - 64));
        if (n == 0)
            return v;
        return from_halves(v.high_ >> n, v.low_ >> n | v.high_ << (64 - n));
    }

private:
    // a x b in full, from four 32 x 32-bit products.
    static constexpr PortableUint128 wide_product(std::uint64_t a, std::uint64_t b) {
        constexpr std::uint64_t half = 0xFFFF'FFFFu;
        const std::uint64_t low_low = (a & half) * (b & half);
        const std::uint64_t low_high = (a & half) * (b >> 32);
        const std::uint64_t high_low = (a >> 32) * (b & half);
        const std::uint64_t high_high = (a >> 32) * (b >> 32);
        // At most 3 (2^32 - 1): no carry is lost.
        const std::uint64_t middle = (low_low >> 32) + (low_high & half) + (high_low & half);
        return from_halves(high_high + (low_high >> 32) + (high_low >> 32) + (middle >> 32),
                           middle << 32 | (low_low & half));
    }

    static constexpr int bit_width(PortableUint128 v) {
        return v.high_ != 0 ? 128 - std::countl_zero(v.high_) : 64 - std::countl_zero(v.low_);
    }

    // The quotient, and the remainder in `remainder`.
    static constexpr PortableUint128 divide(PortableUint128 dividend, PortableUint128 divisor,
                                            PortableUint128& remainder) {
        if (divisor == 0)
            throw std::domain_error("128-bit division by zero");
        PortableUint128 quotient;
        if (divisor.high_ == 0 && divisor.low_ <= 0xFFFF'FFFFu) {
            // A divisor of 32 bits: long division by 32-bit digits, each step within 64 bits.
            const std::uint64_t d = divisor.low_;
            std::uint64_t rest = 0;
            for (int shift = 96; shift >= 0; shift -= 32) {
                const std::uint64_t digit =
                    static_cast<std::uint64_t>(dividend >> shift) & 0xFFFF'FFFFu;
                const std::uint64_t current = rest << 32 | digit; // below d x 2^32
                quotient = quotient << 32 | PortableUint128(current / d);
                rest = current % d;
            }
            remainder = rest;
            return quotient;
        }
        // Otherwise bit by bit, from the divisor moved up under the dividend's top bit.
        remainder = dividend;
        if (dividend < divisor)
            return quotient;
        const int shift = bit_width(dividend) - bit_width(divisor);
        PortableUint128 shifted = divisor << shift;
        for (int bit = shift; bit >= 0; --bit, shifted = shifted >> 1) {
            quotient = quotient << 1;
            if (remainder >= shifted) {
                remainder = remainder - shifted;
                quotient = quotient | 1;
            }
        }
        return quotient;
    }

    std::uint64_t high_ = 0;
    std::uint64_t low_ = 0;
};

} // namespace estimation
