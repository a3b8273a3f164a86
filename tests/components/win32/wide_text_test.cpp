#include "components/win32/wide_text.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace components {
namespace {

// The texts the window system gets and gives back: UTF-16 for UTF-8, U+FFFD for what is neither.
TEST(WideText, ConvertsBetweenUtf8AndUtf16) {
    struct Case {
        std::string utf8;
        std::wstring utf16;
    };
    const std::vector<Case> both_ways = {
        {"", L""},
        {"Form1", L"Form1"},
        {"\xD0\x9F\xD1\x83\xD1\x81\xD0\xBA", L"\u041F\u0443\u0441\u043A"}, // Пуск
        {"\xF0\x9F\x98\x80", L"\xD83D\xDE00"},                             // beyond 16 bits
        {std::string("1\0"
                     "2",
                     3),
         std::wstring(L"1\0"
                      L"2",
                      3)}, // NUL kept
    };
    for (const auto& [utf8, utf16] : both_ways) {
        EXPECT_EQ(wide_text(utf8), utf16) << utf8;
        EXPECT_EQ(utf8_text(utf16), utf8) << utf8;
    }
    EXPECT_EQ(wide_text("a\xFF"
                        "b"),
              L"a\uFFFD"
              L"b");
    EXPECT_EQ(wide_text("\xE2\x81"), L"\uFFFD");
    EXPECT_EQ(utf8_text(std::wstring(1, L'\xD800')), "\xEF\xBF\xBD"); // half a pair
}

} // namespace
} // namespace components
