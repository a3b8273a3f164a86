// The portable 128-bit integers against the compiler's own, where it has them: edge values paired
// with each other and a seeded sweep of random operands of every width, through every operation.
#include "../support/int128.h"
#include "estimation/portable_uint128.h"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <stdexcept>
#include <utility>

namespace estimation {
namespace {

using Portable = PortableUint128;
constexpr std::uint64_t ones = ~std::uint64_t{0};

// Known results, checked by the compiler on every target, the 32-bit ones included.
static_assert(Portable{ones} + 1 == Portable::from_halves(1, 0)); // the carry
static_assert(Portable::from_halves(1, 0) - 1 == Portable{ones}); // the borrow
static_assert(Portable{0} - 1 == ~Portable{0});                   // modulo 2^128
static_assert(Portable{ones} * Portable{ones} == Portable::from_halves(ones - 1, 1));
static_assert(~Portable{0} * ~Portable{0} == 1);
static_assert(Portable::from_halves(1, 0) / 3 == Portable{0x5555'5555'5555'5555u});
static_assert(Portable::from_halves(1, 0) % 3 == 1);
static_assert(~Portable{0} / Portable::from_halves(1, 0) == Portable{ones}); // a wide divisor
static_assert(~Portable{0} % Portable::from_halves(1, 0) == Portable{ones});
static_assert((Portable{1} << 127 >> 127) == 1 && (Portable{3} << 63).high() == 1);
static_assert((Portable{1} << 128) == 0 && (~Portable{0} >> 128) == 0 && (Portable{1} << -1) == 0);
static_assert(Portable{ones} < Portable::from_halves(1, 0) && Portable::from_halves(1, 0) > ones);
static_assert(static_cast<std::uint64_t>(Portable::from_halves(7, 9)) == 9);

TEST(PortableUint128, DividingByZeroThrows) {
    EXPECT_THROW(Portable{1} / Portable{0}, std::domain_error);
    EXPECT_THROW(Portable{1} % Portable{0}, std::domain_error);
}

#if defined(__SIZEOF_INT128__)

__extension__ using Native = unsigned __int128;

Portable portable(Native v) {
    return Portable::from_halves(static_cast<std::uint64_t>(v >> 64),
                                 static_cast<std::uint64_t>(v));
}

// What gtest compares and prints: the halves of a number, or a comparison's outcome.
std::pair<std::uint64_t, std::uint64_t> comparable(Portable v) {
    return {v.high(), v.low()};
}
std::pair<std::uint64_t, std::uint64_t> comparable(Native v) {
    return comparable(portable(v));
}
bool comparable(bool v) {
    return v;
}

// `operation` on both types: the native pair and its portable twin must give the same result.
template <class Operation>
void expect_same(const char* name, Operation operation, Native a, Native b) {
    EXPECT_EQ(comparable(operation(portable(a), portable(b))), comparable(operation(a, b)))
        << name << " of " << ::testing::PrintToString(comparable(a)) << " and "
        << ::testing::PrintToString(comparable(b));
}

void expect_every_operation_same(Native a, Native b) {
    expect_same(
        "+", [](auto x, auto y) { return x + y; }, a, b);
    expect_same(
        "-", [](auto x, auto y) { return x - y; }, a, b);
    expect_same(
        "*", [](auto x, auto y) { return x * y; }, a, b);
    expect_same(
        "&", [](auto x, auto y) { return x & y; }, a, b);
    expect_same(
        "|", [](auto x, auto y) { return x | y; }, a, b);
    expect_same(
        "^", [](auto x, auto y) { return x ^ y; }, a, b);
    expect_same(
        "~", [](auto x, auto) { return ~x; }, a, b);
    expect_same(
        "==", [](auto x, auto y) { return x == y; }, a, b);
    expect_same(
        "!=", [](auto x, auto y) { return x != y; }, a, b);
    expect_same(
        "<", [](auto x, auto y) { return x < y; }, a, b);
    expect_same(
        "<=", [](auto x, auto y) { return x <= y; }, a, b);
    expect_same(
        ">", [](auto x, auto y) { return x > y; }, a, b);
    expect_same(
        ">=", [](auto x, auto y) { return x >= y; }, a, b);
    // As the program mixes them: 64- and 32-bit operands, the lower half taken.
    expect_same(
        "* 64-bit", [](auto x, auto y) { return x * static_cast<std::uint64_t>(y); }, a, b);
    expect_same(
        "to 64 bits", [](auto x, auto) { return decltype(x){static_cast<std::uint64_t>(x)}; }, a,
        b);
    // Every shift count the native type defines.
    const int count = static_cast<int>(static_cast<std::uint64_t>(b) % 128);
    expect_same(
        "<<", [count](auto x, auto) { return x << count; }, a, b);
    expect_same(
        ">>", [count](auto x, auto) { return x >> count; }, a, b);
    if (b != 0) {
        expect_same(
            "/", [](auto x, auto y) { return x / y; }, a, b);
        expect_same(
            "%", [](auto x, auto y) { return x % y; }, a, b);
    }
    if (static_cast<std::uint32_t>(b) != 0) {
        expect_same(
            "/ 32-bit",
            [](auto x, auto y) {
                return x / static_cast<std::uint32_t>(static_cast<std::uint64_t>(y));
            },
            a, b);
        expect_same(
            "% 32-bit",
            [](auto x, auto y) {
                return x % static_cast<std::uint32_t>(static_cast<std::uint64_t>(y));
            },
            a, b);
    }
}

constexpr Native native_halves(std::uint64_t high, std::uint64_t low) {
    return Native{high} << 64 | low;
}

// Around the boundaries of 32-, 64- and 96-bit digits, where carries, borrows and the division's
// digit steps turn.
constexpr std::array edges = {
    Native{0},
    Native{1},
    Native{2},
    Native{3},
    Native{0xFFFF'FFFFu},
    Native{0x1'0000'0000u},
    Native{0x1'0000'0001u},
    Native{0x8000'0000'0000'0000u},
    Native{ones - 1},
    Native{ones},
    native_halves(1, 0),
    native_halves(1, 1),
    native_halves(0xFFFF'FFFFu, ones),
    native_halves(0x1'0000'0000u, 0),
    native_halves(0x8000'0000'0000'0000u, 0),
    native_halves(ones, 0),
    native_halves(ones, 0x8000'0000'0000'0000u),
    native_halves(0x1234'5678'9ABC'DEF0u, 0x0FED'CBA9'8765'4321u),
    ~Native{0} - 1,
    ~Native{0},
};

TEST(PortableUint128, EqualsTheNativeTypeOnEveryPairOfEdgeValues) {
    for (const Native a : edges)
        for (const Native b : edges)
            expect_every_operation_same(a, b);
}

TEST(PortableUint128, EqualsTheNativeTypeOnRandomOperandsOfEveryWidth) {
    std::mt19937_64 bits(20261221);
    const auto operand = [&bits] {
        const Native v = native_halves(bits(), bits());
        return v >> (bits() % 128);
    };
    for (int i = 0; i < 100000; ++i) {
        const Native a = operand();
        const Native b = operand();
        expect_every_operation_same(a, b);
        if (::testing::Test::HasFailure())
            return;
    }
}

// The tests' signed type over the portable one, against the native signed type.
TEST(PortableInt128, EqualsTheNativeTypeOnProductsOf64BitValues) {
    using testing_support::PortableInt128;
    __extension__ using NativeSigned = __int128;
    std::mt19937_64 bits(7);
    for (int i = 0; i < 100000; ++i) {
        const auto a = static_cast<std::int64_t>(bits()) >> (bits() % 64);
        const auto b = static_cast<std::int64_t>(bits()) >> (bits() % 64);
        const auto c = static_cast<std::int64_t>(bits()) >> 1; // the sum stays below 2^127
        const int count = static_cast<int>(bits() % 128);
        const NativeSigned native = NativeSigned{a} * b + NativeSigned{c} * c;
        const PortableInt128 mine = PortableInt128{a} * b + PortableInt128{c} * c;
        ASSERT_EQ(static_cast<std::int64_t>(mine >> count),
                  static_cast<std::int64_t>(native >> count))
            << a << " " << b << " " << c << " " << count;
        ASSERT_EQ(mine <= PortableInt128{a} * a, native <= NativeSigned{a} * a) << a << " " << b;
    }
}

#endif

} // namespace
} // namespace estimation
