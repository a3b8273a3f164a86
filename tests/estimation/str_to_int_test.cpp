/*
 * Checks text-to-integer conversion with tables of cases: texts that must give an exact 32-bit
 * value, texts that must throw EConvertError, and the error's message. Each loop prints the text
 * in quotes on failure, so blanks at either end show up. The cases share no state, so rows can be
 * added in any order.
 */
#include "estimation/errors.h"
#include "estimation/str_to_int.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace estimation {
namespace {

struct Accepted {
    std::string text;
    std::int32_t value;
};

TEST(StrToInt, AcceptsEveryFormOfTheRules) {
    // Prefixed numbers may fill all 32 bits and are then read as signed, while decimals must fit
    // the signed range: $FFFFFFFF is -1, and its negation is 1. The lowest value is written
    // -2147483647 - 1 because 2147483648 does not fit a 32-bit int.
    const std::vector<Accepted> cases = {
        {" 42", 42},
        {"\t\t 42", 42},
        {"+0x1F", 31},
        {"0X1f", 31},
        {"x1F", 31},
        {"X1f", 31},
        {"$64", 100},
        {"%101", 5},
        {"&17", 15},
        {"007", 7},
        {"-0", 0},
        {"+7", 7},
        {"-$10", -16},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"$FFFFFFFF", -1},
        {"$7FFFFFFF", 2147483647},
        {"$80000000", -2147483647 - 1},
        {"-$80000000", -2147483647 - 1}, // the sign applies to the bit pattern
        {"-$FFFFFFFF", 1},
        {"%11111111111111111111111111111111", -1},
        {"&37777777777", -1},
        {std::string(250, '0') + "12345", 12345}, // long digit strings do not wrap
        {std::string(254, ' ') + "9", 9},         // 255 characters is still allowed
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(StrToInt(text), value) << '"' << text << '"';
}

TEST(StrToInt, RejectsEverythingElse) {
    // Several rows sit one step past an accepted one: 255 zeros and a 1 would be worth 1, but the
    // text is 256 characters long.
    const std::vector<std::string> cases = {
        "",
        "   ",
        "\t",
        "+",
        "-",
        "$",
        "x",
        "0x",
        "%",
        "&",
        "42 ",
        "4 2",
        "- 5",
        "+-5",
        "--5",
        "\n42",
        "\r42",
        "\v42",
        "1.0",
        "1e3",
        "12a",
        "0b101",
        "%102",
        "&8",
        "$G",
        "0x 1",
        "2147483648",
        "-2147483649",
        "+2147483648",
        "$100000000",
        "%111111111111111111111111111111111",
        "&40000000000",
        "99999999999999999999999999999",
        std::string(255, '0') + "1", // 256 characters
        std::string(256, '1'),
        "\xd9\xa3", // a non-ASCII digit
        "４２",     // fullwidth digits
    };
    for (const auto& text : cases)
        EXPECT_THROW(StrToInt(text), EConvertError) << '"' << text << '"';
}

TEST(StrToInt, MessageQuotesTheWholeTextUnchanged) {
    // The NUL row needs the explicit length 3, or the string would end after the 4. Its literal is
    // split because "\02" would be read as a single octal escape.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "\"\" is an invalid integer"},
        {"100 ", "\"100 \" is an invalid integer"},
        {" \tx\"y", "\" \tx\"y\" is an invalid integer"},
        {std::string(256, '7'), "\"" + std::string(256, '7') + "\" is an invalid integer"},
        {std::string("4\0"
                     "2",
                     3),
         "\"" +
             std::string("4\0"
                         "2",
                         3) +
             "\" is an invalid integer"},
    };
    for (const auto& [text, message] : cases) {
        // EXPECT_THROW would check only the type; catching by hand gives access to the message.
        try {
            StrToInt(text);
            ADD_FAILURE() << "accepted \"" << text << '"';
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.Message(), message); // whole, a NUL included
            const auto quoted = error.quoted();
            // Fatal, so an empty optional is never dereferenced below. For "100 " the range must
            // be offset 1, size 4, just inside the quotes.
            ASSERT_TRUE(quoted.has_value());
            EXPECT_EQ(error.Message().substr(quoted->offset, quoted->size), text);
        }
    }
}

} // namespace
} // namespace estimation
