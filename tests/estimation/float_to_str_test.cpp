// The values here are the hardware's long double, which is the extended format on x86 alone; the
// examples that every processor checks are in extended_test.cpp.
#include "../support/hardware_extended.h"

#if defined(MC_HARDWARE_EXTENDED)

#include "estimation/exact_decimal.h"
#include "estimation/float_to_str.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace estimation {
namespace {

struct Case {
    long double value;
    std::string text;
};

TEST(FloatToStr, WritesTheGeneralFormatWith15Digits) {
    const std::vector<Case> cases = {
        {4.0L / 3, "1.33333333333333"},
        {2.0L / 3, "0.66666666666666"}, // cut, not rounded
        {100.0L / 7, "14.2857142857142"},
        {0.00001L, "0.00001"},
        {4e-6L, "4E-6"},
        {4.0L / 400001, "9.9999750000625E-6"},
        {1e15L, "1E15"},
        {1.5e15L, "1.5E15"},
        {9.9999999999999999L, "10"}, // the carry reaches the kept digits
        {0.0L, "0"},
        {-0.0L, "-0"},
        {4.0L, "4"},
        {-4.0L / 3, "-1.33333333333333"},
        {0.1L, "0.1"},
        {31416.0L, "31416"},
        {1234567.891L, "1234567.891"},
        {std::nextafter(0.00001L, 0.0L), "1E-5"}, // just below the threshold: exponential
        {999999999999999.0L, "999999999999999"},
        {999999999999999.5L, "999999999999999"}, // 16 characters cut the decimals away
        {999999999999999.996L, "1E15"},          // rounding carries to 16 integer digits
        {1e16L, "1E16"},
        {123456789012345678.0L, "1.23456789012346E17"},
        {-99999999999999.0L, "-99999999999999"},
        {-999999999999999.0L, "-9.99999999999999E14"}, // negative values switch at 15 digits
        {-99999999999999.9996L, "-1E14"},
        {1234567890123445.0L, "1.23456789012345E15"}, // an exact tie rounds away from zero
        {1234567890123455.0L, "1.23456789012346E15"},
        {-1234567890123445.0L, "-1.23456789012345E15"},
        {0.000015258789062500L, "0.00001525878906"},
        {1.0L / 1024 / 1024 / 1024, "9.31322574615479E-10"},
        {-2.5e-300L, "-2.5E-300"},
        {0x1p-16445L, "3.64519953188247E-4951"},
        {LDBL_MAX, "1.18973149535723E4932"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FloatToStr(value, "."), text) << static_cast<double>(value);
}

TEST(FloatToStr, UsesTheDecimalSeparatorGiven) {
    EXPECT_EQ(FloatToStr(4.0L / 3, ","), "1,33333333333333");
    EXPECT_EQ(FloatToStr(1.5e15L, ","), "1,5E15");
    EXPECT_EQ(FloatToStr(4.0L / 400001, "\u066b"), "9\u066b9999750000625E-6");
    EXPECT_EQ(FloatToStr(31416.0L, ","), "31416");
}

// The exact-decimal digits, cross-checked against the C library's correctly rounded printf,
// which differs only where the dropped part is exactly one half (it rounds those to even).
bool is_tie(const ExactDecimal& exact, int keep) {
    return static_cast<int>(exact.digits.size()) == keep + 1 &&
           exact.digits[static_cast<std::size_t>(keep)] == '5';
}

long double random_extended(std::mt19937_64& bits, int min_exponent, int max_exponent) {
    const std::uint64_t mantissa = bits() | (std::uint64_t{1} << 63);
    std::uniform_int_distribution<int> exponent(min_exponent, max_exponent);
    return std::ldexp(static_cast<long double>(mantissa), exponent(bits) - 63);
}

TEST(FloatToStr, ExponentialDigitsAgreeWithPrintfOverTheWholeRange) {
    std::mt19937_64 bits(20261221);
    for (int i = 0; i < 20000; ++i) {
        const long double v = random_extended(bits, LDBL_MIN_EXP - 64, LDBL_MAX_EXP - 1);
        const ExactDecimal exact = exact_decimal(from_hardware(v));
        if (is_tie(exact, 15))
            continue;
        const ExactDecimal rounded = round_half_away(exact, 15);
        char expected[64];
        std::snprintf(expected, sizeof expected, "%.14Le", v);
        const std::string mine = rounded.digits.substr(0, 1) + "." + rounded.digits.substr(1) +
                                 "e" + (rounded.point - 1 < 0 ? "-" : "+") +
                                 (std::abs(rounded.point - 1) < 10 ? "0" : "") +
                                 std::to_string(std::abs(rounded.point - 1));
        ASSERT_EQ(mine, expected);
    }
}

TEST(FloatToStr, FixedTextAgreesWithPrintfCutTo16Characters) {
    std::mt19937_64 bits(5489);
    for (int i = 0; i < 20000; ++i) {
        const long double v = random_extended(bits, -16, 49); // 1.5e-5 ... 5.6e14
        const ExactDecimal exact = exact_decimal(from_hardware(v));
        const int k = std::max(exact.point, 1);
        const int decimals = std::min(15, 17 - k);
        if (is_tie(exact, exact.point + decimals))
            continue;
        char printed[64];
        std::snprintf(printed, sizeof printed, "%.*Lf", decimals, v);
        std::string expected(printed);
        if (expected.find('.') >= 16) // the carry made 16 integer digits
            continue;
        expected.resize(16);
        expected.erase(expected.find_last_not_of('0') + 1);
        if (expected.back() == '.')
            expected.pop_back();
        ASSERT_EQ(FloatToStr(v, "."), expected) << printed;
    }
}

TEST(FloatToStr, NonFiniteValuesHaveTexts) {
    EXPECT_EQ(FloatToStr(std::numeric_limits<long double>::infinity(), "."), "INF");
    EXPECT_EQ(FloatToStr(-std::numeric_limits<long double>::infinity(), "."), "-INF");
    EXPECT_EQ(FloatToStr(std::numeric_limits<long double>::quiet_NaN(), "."), "NAN");
}

} // namespace
} // namespace estimation

#endif
