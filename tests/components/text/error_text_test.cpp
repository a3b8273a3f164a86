#include "../../support/error_box_texts.h"
#include "components/text/error_text.h"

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

// The quoted text of '"<text>" is an invalid integer', when it holds a right-to-left letter or a
// bidirectional control: isolated line by line; its own isolates and pops are balanced inside the
// island, whatever they are.
TEST(ErrorText, IsolatesAQuotedTextThatCouldReorderTheSentenceLineByLine) {
    struct Case {
        std::string text;
        std::string island;
    };
    const std::string fsi = "\u2068";
    const std::string pdi = "\u2069";
    const std::string alef = "\u05D0"; // Hebrew
    const std::vector<Case> cases = {
        {alef, fsi + alef + pdi},
        {"12\u0645", fsi + "12\u0645" + pdi},     // Arabic
        {"\uFEFB", fsi + "\uFEFB" + pdi},         // an Arabic presentation form
        {"\U00010900", fsi + "\U00010900" + pdi}, // Phoenician
        {"\U0001E900", fsi + "\U0001E900" + pdi}, // Adlam
        {"1\u200F", fsi + "1\u200F" + pdi},       // a right-to-left mark
        {"\u200E", fsi + "\u200E" + pdi},         // a left-to-right mark
        {"\u061C", fsi + "\u061C" + pdi},         // an Arabic letter mark
        {"1\u202B2", fsi + "1\u202B2" + pdi},     // an embedding
        {"a\u202Eb", fsi + "a\u202Eb" + pdi},     // an override
        {alef + "\nb", fsi + alef + pdi + "\n" + fsi + "b" + pdi},
        {alef + "\r\nb", fsi + alef + pdi + "\r" + fsi + pdi + "\n" + fsi + "b" + pdi},
        {alef + "\u2029b", fsi + alef + pdi + "\u2029" + fsi + "b" + pdi},
        {"\u2067x", fsi + "\u2067x" + pdi + pdi}, // an isolate left open is closed
        {pdi + "x", fsi + fsi + pdi + "x" + pdi}, // a stray pop meets an isolate of its own
        {"\u202Ex" + pdi + pdi, fsi + fsi + fsi + "\u202Ex" + pdi + pdi + pdi},
        {"\xE2\xE2\x81\xA9", fsi + fsi + "\xE2\xE2\x81\xA9" + pdi}, // a pop after a stray byte
        {"\xC0\x8A" + alef, fsi + "\xC0\x8A" + alef + pdi},         // an overlong line feed is none
    };
    for (const auto& [text, island] : cases) {
        const std::string message = "\"" + text + "\" is an invalid integer";
        const estimation::QuotedText quoted{1, text.size()};
        EXPECT_EQ(error_text(message, quoted), "\"" + island + "\" is an invalid integer." + advice)
            << text;
    }
}

// Any other text is quoted exactly as typed: no marks a font may have no glyph for, and nothing
// extra when the box's text is copied.
TEST(ErrorText, QuotesAnyOtherTextAsTyped) {
    const std::vector<std::string> texts = {
        "",
        "12a",
        "100 ",
        "\u041F\u0443\u0441\u043A", // Cyrillic
        "\u4E00\U0001F600",         // CJK and an emoji
        "\u0301\u00A0\u2028",       // a combining mark, a no-break space, a line separator
        "a\nb\r\nc\u2029d",         // line and paragraph breaks
        "\u058F\u0589",             // Armenian, just before the Hebrew block
        "\xE2\x81",                 // bytes that are no UTF-8 pass as they are
        "\xD7",                     // a Hebrew letter's first byte alone
        "\xE2\x80!",                // a right-to-left mark's first two bytes alone
    };
    for (const std::string& text : texts) {
        const std::string message = "\"" + text + "\" is an invalid integer";
        EXPECT_EQ(error_text(message, estimation::QuotedText{1, text.size()}),
                  message + "." + advice)
            << text;
    }
}

TEST(ErrorText, AQuotedPartOutsideTheMessageIsIgnored) {
    EXPECT_EQ(error_text("abc", estimation::QuotedText{2, 5}), "abc." + advice);
    EXPECT_EQ(error_text("abc", estimation::QuotedText{4, 0}), "abc." + advice);
}

} // namespace
} // namespace components
