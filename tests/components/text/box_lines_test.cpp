#include "../../support/error_box_texts.h"
#include "components/text/box_lines.h"
#include "components/text/error_text.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace components {
namespace {

constexpr std::size_t line_length = 64;
constexpr std::size_t max_lines = 20;
const std::string fsi = "\u2068";
const std::string pdi = "\u2069";
const std::string& closing = testing_support::error_box_advice;

std::string radius_error(const std::string& text) {
    const std::string message = "\"" + text + "\" is an invalid integer";
    return error_text(message, estimation::QuotedText{1, text.size()});
}

std::vector<std::string> lines_of(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1)
        lines.emplace_back(text.substr(start, end - start));
    lines.emplace_back(text.substr(start));
    return lines;
}

// A line's UTF-16 units without the bidirectional controls, and whether its isolates are closed
// in it, none before it is opened; false for a cut UTF-8 sequence (a split surrogate pair).
struct LineShape {
    std::size_t units = 0;
    bool balanced = true;
    bool whole_characters = true;
};

LineShape shape_of(std::string_view line) {
    LineShape shape;
    int open = 0;
    for (std::size_t i = 0; i < line.size();) {
        const auto lead = static_cast<unsigned char>(line[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        if (i + length > line.size() || (lead & 0xC0) == 0x80) {
            shape.whole_characters = false;
            break;
        }
        const std::string_view c = line.substr(i, length);
        i += length;
        if (c == fsi || c == "\u2066" || c == "\u2067")
            ++open;
        else if (c == pdi)
            shape.balanced = shape.balanced && open-- > 0;
        else if (!(c >= "\u202A" && c <= "\u202E"))
            shape.units += length == 4 ? 2 : 1;
    }
    shape.balanced = shape.balanced && open == 0;
    return shape;
}

TEST(BoxLines, ATextThatFitsIsShownAsItIs) {
    std::string lines_of_64;
    for (int i = 0; i < 4; ++i)
        lines_of_64 += std::string(63, 'a' + i) + "\n"; // 256 characters
    for (const std::string& text : {radius_error("12a"), radius_error(""), radius_error("a\r\nb"),
                                    lines_of_64 + closing, radius_error(std::string(30, '9'))})
        EXPECT_EQ(box_lines(text, line_length, max_lines), text);
}

TEST(BoxLines, LongTextsAreBrokenAndCutToTheBoxWithItsSentencesWhole) {
    std::string astral;
    for (int i = 0; i < 3000; ++i)
        astral += "x\U0001F600"; // a surrogate pair after each odd unit
    const std::vector<std::string> texts = {
        radius_error(std::string(30000, '7')),
        radius_error(std::string(30000, '7') + "\n" + std::string(300, '8')),
        radius_error(astral),
        radius_error("\u2067" + std::string(500, '5') + pdi + std::string(200, '6')),
        radius_error("\u202E" + std::string(300, '4')),
        radius_error(std::string(130, '3')),
    };
    for (const std::string& text : texts) {
        const std::string shown = box_lines(text, line_length, max_lines);
        const auto lines = lines_of(shown);
        EXPECT_LE(lines.size(), max_lines);
        EXPECT_TRUE(shown.ends_with(closing));
        EXPECT_TRUE(shown.starts_with(text.substr(0, 14))); // an isolate where there is one
        for (const std::string& line : lines) {
            const LineShape shape = shape_of(line);
            EXPECT_LE(shape.units, line_length) << line;
            EXPECT_TRUE(shape.balanced) << line;
            EXPECT_TRUE(shape.whole_characters) << line;
        }
    }
}

// The middle of the quoted text gives way to one line, the end of the message stays. A text that
// needs isolating has each line isolated; any other is broken with nothing added.
TEST(BoxLines, TheLeftOutMiddleIsOneEllipsisLine) {
    struct Case {
        std::string text;
        std::string first_line;
        std::string second_line;
        std::string end;
    };
    const std::string alef = "\u05D0";
    const std::vector<Case> cases = {
        {std::string(30000, '7') + "0", "\"" + std::string(63, '7'), std::string(64, '7'),
         "70\" is an invalid integer."},
        {alef + std::string(30000, '7') + "0", "\"" + fsi + alef + std::string(62, '7') + pdi,
         fsi + std::string(64, '7') + pdi, "70" + pdi + "\" is an invalid integer."},
    };
    for (const auto& [text, first_line, second_line, end] : cases) {
        const std::string shown = box_lines(radius_error(text), line_length, max_lines);
        const auto lines = lines_of(shown);
        ASSERT_EQ(lines.size(), max_lines);
        EXPECT_EQ(lines[max_lines / 2 - 1], "\u2026");
        // the end of the message, broken where it passed the line's length
        EXPECT_TRUE((lines[max_lines - 5] + lines[max_lines - 4]).ends_with(end)) << shown;
        EXPECT_EQ(lines[0], first_line);
        EXPECT_EQ(lines[1], second_line);
    }
}

TEST(BoxLines, ReopensTheIsolatesOpenAtABreakInTheirOrder) {
    const std::string text = fsi + "\u2067" + std::string(6, 'a') + pdi + pdi;
    EXPECT_EQ(box_lines(text, 4, 10),
              fsi + "\u2067aaaa" + pdi + pdi + "\n" + fsi + "\u2067aa" + pdi + pdi);
}

// A byte that is no UTF-8 is one unit, and a line may break after it, even where it starts what
// looks like a longer sequence; a well-formed sequence stays whole.
TEST(BoxLines, CountsEachByteThatIsNoUtf8AsOneUnit) {
    const std::string surrogate = "\xED\xA0\x80";  // three bytes that are no character
    const std::string beyond = "\xF4\x90\x80\x80"; // four that would be one past U+10FFFF
    const std::string euro = "\xE2\x82\xAC";
    EXPECT_EQ(box_lines(surrogate + surrogate, 4, 10), "\xED\xA0\x80\xED"
                                                       "\n"
                                                       "\xA0\x80");
    EXPECT_EQ(box_lines(beyond + "ab", 4, 10), beyond + "\nab");
    EXPECT_EQ(box_lines("abc" + euro, 3, 10), "abc\n" + euro);
}

} // namespace
} // namespace components
