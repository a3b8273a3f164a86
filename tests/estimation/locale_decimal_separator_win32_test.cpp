#include "estimation/decimal_separator.h"

#include <gtest/gtest.h>
#include <string>
#include <windows.h>

namespace estimation {
namespace {

// Each test leaves the thread locale as it found it.
class LocaleDecimalSeparator : public ::testing::Test {
protected:
    void TearDown() override { SetThreadLocale(saved_thread_locale); }

private:
    LCID saved_thread_locale = GetThreadLocale();
};

TEST_F(LocaleDecimalSeparator, ReadsTheThreadLocale) {
    const struct {
        LANGID language;
        const char* separator;
    } cases[] = {
        {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), "."},
        {MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), ","},
        {MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH), ","},
        {MAKELANGID(LANG_JAPANESE, SUBLANG_JAPANESE_JAPAN), "."},
    };
    for (const auto& c : cases) {
        const LCID locale = MAKELCID(c.language, SORT_DEFAULT);
        // The user's own locale carries their setting, which the next test changes: with ctest
        // running tests side by side, this one could read that.
        if (locale == GetUserDefaultLCID())
            continue;
        ASSERT_TRUE(SetThreadLocale(locale)) << c.language;
        EXPECT_EQ(locale_decimal_separator(), c.separator) << "language " << c.language;
    }
}

// The user's own number format (which may hold up to three characters of any kind) for their
// locale. This changes the user's setting while it runs and puts it back after; the tests run in
// the build's own Wine prefix, whose settings nothing else reads. Wine's SetLocaleInfoW takes every
// value below; Windows' may refuse some (the empty one), which would fail here, not pass unseen.
TEST_F(LocaleDecimalSeparator, TakesTheFirstCharacterOfTheUsersOwnSettingWhole) {
    std::wstring saved(16, L'\0');
    const int saved_length = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved.data(),
                                            static_cast<int>(saved.size()));
    ASSERT_GT(saved_length, 0);
    saved.resize(static_cast<std::size_t>(saved_length - 1));
    ASSERT_TRUE(SetThreadLocale(GetUserDefaultLCID()));

    const struct {
        const wchar_t* setting;
        const char* separator;
    } cases[] = {
        {L",", ","},
        {L"ab", "a"},
        {L"\u00B7", "\u00B7"},          // two bytes in UTF-8
        {L"\u066B", "\u066B"},          // the Arabic decimal separator: three bytes
        {L"\U0001F600x", "\U0001F600"}, // a surrogate pair: four bytes, not half of them
        {L"", "."},                     // nothing to take
        {L"\xD800x", "."},              // a lone surrogate is no character
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, c.setting));
        EXPECT_EQ(locale_decimal_separator(), c.separator) << "separator " << c.separator;
    }
    EXPECT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved.c_str()));
}

} // namespace
} // namespace estimation
