#include "../support/error_box_texts.h"
#include "components/error_text.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace components {
namespace {

const std::string& advice = testing_support::error_box_advice;

TEST(ErrorText, AddsAFullStopWhereTheMessageHasNone) {
    EXPECT_EQ(error_text("x", std::nullopt), "x." + advice);
    EXPECT_EQ(error_text("x.", std::nullopt), "x." + advice);
    EXPECT_EQ(error_text("", std::nullopt), advice);
}

// The quoted text of '"<text>" is an invalid integer', isolated line by line; its own isolates
// and pops are balanced inside the island, whatever they are.
TEST(ErrorText, IsolatesTheQuotedTextLineByLine) {
    struct Case {
        std::string text;
        std::string island;
    };
    const std::string fsi = "\u2068";
    const std::string pdi = "\u2069";
    const std::vector<Case> cases = {
        {"", fsi + pdi},
        {"12a", fsi + "12a" + pdi},
        {"a\nb", fsi + "a" + pdi + "\n" + fsi + "b" + pdi},
        {"a\r\nb", fsi + "a" + pdi + "\r" + fsi + pdi + "\n" + fsi + "b" + pdi},
        {"a\u2029b", fsi + "a" + pdi + "\u2029" + fsi + "b" + pdi},
        {"\u2067x", fsi + "\u2067x" + pdi + pdi}, // an isolate left open is closed
        {pdi + "x", fsi + fsi + pdi + "x" + pdi}, // a stray pop meets an isolate of its own
        {"\u202Ex" + pdi + pdi, fsi + fsi + fsi + "\u202Ex" + pdi + pdi + pdi},
        {"\xE2\x81", fsi + "\xE2\x81" + pdi}, // bytes that are no UTF-8 pass as they are
        {"\xE2\xE2\x81\xA9", fsi + fsi + "\xE2\xE2\x81\xA9" + pdi},
        {"\xC0\x8A", fsi + "\xC0\x8A" + pdi}, // an overlong line feed is none
    };
    for (const auto& [text, island] : cases) {
        const std::string message = "\"" + text + "\" is an invalid integer";
        const estimation::QuotedText quoted{1, text.size()};
        EXPECT_EQ(error_text(message, quoted), "\"" + island + "\" is an invalid integer." + advice)
            << text;
    }
}

TEST(ErrorText, AQuotedPartOutsideTheMessageIsIgnored) {
    EXPECT_EQ(error_text("abc", estimation::QuotedText{2, 5}), "abc." + advice);
    EXPECT_EQ(error_text("abc", estimation::QuotedText{4, 0}), "abc." + advice);
}

} // namespace
} // namespace components
