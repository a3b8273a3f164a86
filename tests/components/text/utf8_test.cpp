#include "components/text/utf8.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace components {
namespace {

// One character read: a well-formed sequence whole, anything else a byte at a time as U+FFFD.
TEST(Utf8, ReadsAWellFormedSequenceWholeAndAnyOtherByteAlone) {
    struct Case {
        std::string bytes;
        std::size_t length;
        char32_t code_point;
    };
    const std::vector<Case> cases = {
        {"a", 1, U'a'},
        {std::string(1, '\0'), 1, 0},
        {"\x7F", 1, 0x7F},
        {"\xC2\x80", 2, 0x80},
        {"\xD7\x90", 2, 0x05D0},           // a Hebrew letter
        {"\xDF\xBF", 2, 0x07FF},           // the last of two bytes
        {"\xE0\xA0\x80", 3, 0x0800},       // the first of three
        {"\xE2\x81\xA9", 3, 0x2069},       // a pop of an isolate
        {"\xED\x9F\xBF", 3, 0xD7FF},       // just before the surrogates
        {"\xEE\x80\x80", 3, 0xE000},       // just after them
        {"\xEF\xBF\xBF", 3, 0xFFFF},       // the last of three
        {"\xF0\x90\x80\x80", 4, 0x10000},  // the first of four
        {"\xF0\x9F\x98\x80", 4, 0x1F600},  // an emoji
        {"\xF4\x8F\xBF\xBF", 4, 0x10FFFF}, // the last code point
        {"\xE2\x81\xA9"
         "b",
         3, 0x2069},         // only the first character is read
        {"\x80", 1, 0xFFFD}, // a continuation byte alone
        {"\xBF\xBF", 1, 0xFFFD},
        {"\xC0\x8A", 1, 0xFFFD}, // an overlong line feed
        {"\xC1\xBF", 1, 0xFFFD},
        {"\xE0\x80\x80", 1, 0xFFFD}, // an overlong three-byte form
        {"\xE0\x9F\xBF", 1, 0xFFFD},
        {"\xED\xA0\x80", 1, 0xFFFD}, // a surrogate
        {"\xED\xBF\xBF", 1, 0xFFFD},
        {"\xF0\x80\x80\x80", 1, 0xFFFD}, // an overlong four-byte form
        {"\xF0\x8F\xBF\xBF", 1, 0xFFFD},
        {"\xF4\x90\x80\x80", 1, 0xFFFD}, // beyond U+10FFFF
        {"\xF5\x80\x80\x80", 1, 0xFFFD},
        {"\xFF", 1, 0xFFFD},
        {"\xE2\x81", 1, 0xFFFD}, // cut short by the text's end
        {"\xF0\x9F\x98", 1, 0xFFFD},
        {"\xE2"
         "a\xA9",
         1, 0xFFFD}, // cut short by a byte that continues nothing
        {"\xF0\x9F\x98"
         "a",
         1, 0xFFFD},
    };
    for (const auto& [bytes, length, code_point] : cases) {
        const auto [read_length, read_code_point] = next_character(bytes);
        EXPECT_EQ(read_length, length) << testing::PrintToString(bytes);
        EXPECT_EQ(read_code_point, code_point) << testing::PrintToString(bytes);
    }
}

} // namespace
} // namespace components
