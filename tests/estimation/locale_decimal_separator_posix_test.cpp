/*
 * Sets LC_ALL in the environment to "C" and then to a locale that cannot be loaded, expecting "."
 * both times.
 */
#include "estimation/decimal_separator.h"

#include <clocale>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace estimation {
namespace {

TEST(LocaleDecimalSeparator, ReadsTheNumericLocaleWithoutChangingTheGlobalOne) {
    // Copied into a string because a later setlocale call may overwrite the text it returned.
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
