/*
 * Checks a table of language tags against the separator each one gives, including tags that fall
 * back to ".", and then that the runtime's own separator is the one an empty tag gives. The table
 * feeds one parameterized test, so each language passes or fails by itself.
 */
#include "estimation/decimal_separator.h"
#include "estimation/locale_decimal_separator_web.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace estimation {
namespace {

struct LanguageCase {
    const char* language;
    const char* separator;
    // GoogleTest prints a failing parameter through this operator; without it the report would
    // show the raw bytes of two pointers instead of the tag.
    friend std::ostream& operator<<(std::ostream& out, const LanguageCase& c) {
        return out << '"' << c.language << '"';
    }
};

class DecimalSeparatorOfLanguage : public testing::TestWithParam<LanguageCase> {};

TEST_P(DecimalSeparatorOfLanguage, IsTheFirstCharacterOfItsNumberFormatsSeparator) {
    EXPECT_EQ(decimal_separator_of_language(GetParam().language), GetParam().separator);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, DecimalSeparatorOfLanguage,
    testing::Values(LanguageCase{"en-US", "."}, LanguageCase{"de-DE", ","},
                    LanguageCase{"fr-FR", ","}, LanguageCase{"ru-RU", ","},
                    // a separator beyond ASCII, whole in UTF-8: U+066B ARABIC DECIMAL SEPARATOR
                    LanguageCase{"ar-EG", "\xD9\xAB"},
                    // not a well-formed language tag: the default
                    LanguageCase{"no such language!", "."}, LanguageCase{"de-DE\x01", "."}));

TEST(LocaleDecimalSeparator, IsOneCharacterOfTheRuntimesNumberFormat) {
    const std::string separator = locale_decimal_separator();
    EXPECT_EQ(separator, decimal_separator_of_language(""));
}

} // namespace
} // namespace estimation
