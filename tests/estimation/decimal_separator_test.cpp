#include "estimation/decimal_separator.h"
#include "estimation/float_to_str.h"

#include <clocale>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace estimation {
namespace {

class DecimalSeparator : public ::testing::Test {
protected:
    void TearDown() override { set_decimal_separator("."); }
};

TEST_F(DecimalSeparator, FloatToStrWritesTheSeparatorSet) {
    const Extended half = divide(to_extended(1), 2);
    EXPECT_EQ(FloatToStr(half), "0.5");
    set_decimal_separator(",");
    EXPECT_EQ(FloatToStr(half), "0,5");
}

TEST_F(DecimalSeparator, ReadsTheNumericLocaleWithoutChangingTheGlobalOne) {
    const std::string before = std::setlocale(LC_ALL, nullptr);
    ::setenv("LC_ALL", "C", 1);
    EXPECT_EQ(locale_decimal_separator(), ".");
    ::setenv("LC_ALL", "no_SUCH.locale", 1); // cannot be loaded: the default
    EXPECT_EQ(locale_decimal_separator(), ".");
    ::unsetenv("LC_ALL");
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
}

} // namespace
} // namespace estimation
