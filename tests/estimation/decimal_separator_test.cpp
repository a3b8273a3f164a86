/*
 * Checks that FloatToStr, given no separator, follows the one last set.
 */
#include "estimation/decimal_separator.h"
#include "estimation/float_to_str.h"

#include <gtest/gtest.h>

namespace estimation {
namespace {

class DecimalSeparator : public ::testing::Test {
protected:
    // The setting outlasts a test, so the point is put back for the next.
    void TearDown() override { set_decimal_separator("."); }
};

TEST_F(DecimalSeparator, FloatToStrWritesTheSeparatorSet) {
    const Extended half = divide(to_extended(1), 2);
    EXPECT_EQ(FloatToStr(half), "0.5");
    set_decimal_separator(",");
    EXPECT_EQ(FloatToStr(half), "0,5");
}

} // namespace
} // namespace estimation
