#include "../support/hardware_extended.h"
#include "estimation/extended.h"
#include "estimation/float_to_str.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace estimation {
namespace {

constexpr std::uint64_t top_bit = std::uint64_t{1} << 63;

constexpr Extended quotient(uint128 numerator, std::int32_t divisor) {
    return divide(to_extended(numerator), divisor);
}

// Pinned bit patterns: what every processor must compute.
TEST(Extended, KnownBitPatterns) {
    const std::vector<std::pair<Extended, Extended>> cases = {
        {to_extended(0), {false, 0, 0}},
        {to_extended(1), {false, 16383, top_bit}},
        {to_extended(~std::uint64_t{0}), {false, 16383 + 63, ~std::uint64_t{0}}}, // exact
        {to_extended((uint128{1} << 64) + 1), {false, 16383 + 64, top_bit}},      // tie: to even
        {to_extended((uint128{1} << 65) + 6), {false, 16383 + 65, top_bit + 2}},  // tie: to even
        {to_extended((uint128{1} << 65) + 5), {false, 16383 + 65, top_bit + 1}},  // below the tie
        {to_extended(~uint128{0}), {false, 16383 + 128, top_bit}}, // carries into the exponent
        {quotient(1, 3), {false, 16383 - 2, 0xAAAA'AAAA'AAAA'AAABu}},
        {quotient(2, 3), {false, 16383 - 1, 0xAAAA'AAAA'AAAA'AAABu}},
        {quotient(1, -3), {true, 16383 - 2, 0xAAAA'AAAA'AAAA'AAABu}},
        {quotient(0, 7), {false, 0, 0}},
        {quotient(0, -7), {true, 0, 0}}, // 0 / negative is negative zero
        {quotient(5, -1), {true, 16383 + 2, 0xA000'0000'0000'0000u}},
        {quotient(1, -2147483647 - 1), {true, 16383 - 31, top_bit}},
        {ten_to_minus_5, {false, 16383 - 17, 0xA7C5'AC47'1B47'8423u}},
        {quotient(4, 400000), ten_to_minus_5},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& [mine, expected] = cases[i];
        EXPECT_EQ(mine, expected) << "case " << i << ": " << std::hex << mine.significand << " "
                                  << mine.exponent;
    }
}

TEST(Extended, DividingByZeroIsAnInvalidOperation) {
    EXPECT_THROW(quotient(0, 0), EInvalidOp);
    EXPECT_THROW(quotient(4, 0), EInvalidOp);
}

// The texts a run writes, from quotients formed as the run forms them, on every processor.
TEST(Extended, FloatToStrOfTheRunsQuotients) {
    const Extended just_below_ten_to_minus_5 = {false, ten_to_minus_5.exponent,
                                                ten_to_minus_5.significand - 1};
    // 9.9999999999999999 is 115 units of 2^-60 below 10.
    const Extended nearly_ten = {false, 16383 + 3, 10 * (std::uint64_t{1} << 60) - 115};
    const std::vector<std::pair<Extended, std::string>> cases = {
        {quotient(4, 3), "1.33333333333333"},
        {quotient(2, 3), "0.66666666666666"},
        {quotient(100, 7), "14.2857142857142"},
        {quotient(1, 100000), "0.00001"},
        {quotient(4, 400000), "0.00001"}, // equal to the bound, not below it
        {just_below_ten_to_minus_5, "1E-5"},
        {quotient(4, 1000000), "4E-6"},
        {quotient(4, 400001), "9.9999750000625E-6"},
        {to_extended(1'000'000'000'000'000), "1E15"},
        {to_extended(1'500'000'000'000'000), "1.5E15"},
        {nearly_ten, "10"},
        {quotient(4, -3), "-1.33333333333333"},
        {quotient(0, -5), "-0"},
        {quotient(4 * uint128{2147483647}, 1), "8589934588"},
        {quotient(uint128{4} << 62, 1000), "1.84467440737096E16"},
        {quotient(4, 2147483647), "1.86264515009832E-9"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FloatToStr(value, "."), text);
}

#if defined(MC_HARDWARE_EXTENDED)
// Bit for bit against the x86 floating-point unit, whose long double is this very format and
// rounds to nearest by default. (x86 only: elsewhere long double is another format.)

TEST(ExtendedOnX86, ConvertsIntegersAsTheHardwareDoes) {
    std::vector<uint128> values = {0, 1, 2, ~std::uint64_t{0}, ~uint128{0}};
    // Around every halfway point from 65 to 128 bits, with an even and an odd kept part.
    for (int width = 65; width <= 128; ++width) {
        const int dropped = width - 64;
        for (const uint128 kept : {uint128{top_bit}, uint128{top_bit} + 1, ~uint128{0} >> 64}) {
            const uint128 half = (kept << dropped) + (uint128{1} << (dropped - 1));
            for (const uint128 v : {half - 1, half, half + 1})
                values.push_back(v);
        }
    }
    std::mt19937_64 bits(11);
    for (int i = 0; i < 100000; ++i)
        values.push_back((uint128{bits()} << (bits() % 64)) ^ bits());
    for (const uint128 v : values)
        ASSERT_EQ(to_extended(v), from_hardware(to_long_double(v))) << to_long_double(v);
}

TEST(ExtendedOnX86, DividesAsTheHardwareDoes) {
    // A quotient of an extended integer by a 32-bit one is never exactly halfway between two
    // neighbours (its odd part would need more than 64 bits), so random operands, near-halves
    // included, and the edges of the run's range cover the rounding.
    const uint128 largest_area = uint128{4} << 62 << 31; // R = -2^31, M ~ 2^31
    std::vector<uint128> numerators = {0,
                                       4,
                                       8,
                                       400000,
                                       uint128{4} * 2147483647u,
                                       uint128{4} << 62,
                                       uint128{4} * 2147483647u * 2147483647u * 2147483647u,
                                       largest_area,
                                       ~uint128{0}};
    std::vector<std::int32_t> divisors = {
        1, -1, 2, -2, 3, -3, 7, 100000, 400001, 1000, 2147483647, -2147483647, -2147483647 - 1};
    std::mt19937_64 bits(20261221);
    for (int i = 0; i < 1000; ++i) {
        numerators.push_back(4 * (bits() >> 33));                          // pi: 4 M
        numerators.push_back((uint128{bits()} << (bits() % 64)) ^ bits()); // area: up to 2^127
        divisors.push_back(static_cast<std::int32_t>(bits()));
    }
    for (const uint128 numerator : numerators) {
        const Extended dividend = to_extended(numerator);
        const long double hardware_dividend = to_hardware(dividend);
        for (const std::int32_t divisor : divisors)
            ASSERT_EQ(divide(dividend, divisor),
                      from_hardware(hardware_dividend / static_cast<long double>(divisor)))
                << to_long_double(numerator) << " / " << divisor;
    }
}

TEST(ExtendedOnX86, TheBoundIsTheHardwaresNearestToTenToMinus5) {
    EXPECT_EQ(ten_to_minus_5, from_hardware(1e-5L));
}

#endif

} // namespace
} // namespace estimation
