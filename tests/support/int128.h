// Signed integers of 128 bits for the tests' plain-way references: the compiler's own type where it
// has one, elsewhere two's complement over the program's portable unsigned type (both checked
// against the compiler's types where those exist).
#pragma once

#include "estimation/portable_uint128.h"

#include <concepts>
#include <cstdint>
#include <utility>

namespace testing_support {

// The operations the references use: +, *, <=, >> (arithmetic) and the conversion to 64 bits.
class PortableInt128 {
public:
    template <std::integral T>
    constexpr PortableInt128(T v)
        : bits_(static_cast<std::uint64_t>(v)) {
        if (std::cmp_less(v, 0)) // sign-extended
            bits_ = bits_ | ~estimation::PortableUint128{} << 64;
    }

    explicit constexpr operator std::int64_t() const {
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(bits_));
    }

    // Modulo 2^128 the sum and the product are the unsigned ones.
    friend constexpr PortableInt128 operator+(PortableInt128 a, PortableInt128 b) {
        return PortableInt128(a.bits_ + b.bits_);
    }
    friend constexpr PortableInt128 operator*(PortableInt128 a, PortableInt128 b) {
        return PortableInt128(a.bits_ * b.bits_);
    }
    // With the sign bits flipped, the unsigned order is the signed one.
    friend constexpr bool operator<=(PortableInt128 a, PortableInt128 b) {
        return (a.bits_ ^ sign_bit) <= (b.bits_ ^ sign_bit);
    }
    friend constexpr PortableInt128 operator>>(PortableInt128 v, int count) {
        return PortableInt128(v.negative() ? ~(~v.bits_ >> count) : v.bits_ >> count);
    }

private:
    static constexpr estimation::PortableUint128 sign_bit = estimation::PortableUint128{1} << 127;

    explicit constexpr PortableInt128(estimation::PortableUint128 bits)
        : bits_(bits) {}
    constexpr bool negative() const { return (bits_ & sign_bit) != 0; }

    estimation::PortableUint128 bits_;
};

#if defined(__SIZEOF_INT128__)
__extension__ using int128 = __int128;
#else
using int128 = PortableInt128;
#endif

} // namespace testing_support
