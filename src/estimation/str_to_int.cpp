#include "str_to_int.h"

#include "errors.h"

#include <string>
#include <utility>

namespace estimation {
namespace {

constexpr std::size_t longest_text = 255;

[[noreturn]] void reject(std::string_view text) {
    std::string message;
    message.reserve(text.size() + 24);
    message += '"';
    message += text;
    message += "\" is an invalid integer";
    throw EConvertError(std::move(message), QuotedText{.offset = 1, .size = text.size()});
}

// Value of c as a digit of base, or base when it is no such digit.
unsigned digit_value(char c, unsigned base) {
    unsigned value = base;
    if (c >= '0' && c <= '9')
        value = static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f')
        value = static_cast<unsigned>(c - 'a') + 10;
    else if (c >= 'A' && c <= 'F')
        value = static_cast<unsigned>(c - 'A') + 10;
    return value < base ? value : base;
}

} // namespace

std::int32_t StrToInt(std::string_view text) {
    if (text.size() > longest_text)
        reject(text);

    std::size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
        ++pos;

    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }

    unsigned base = 10;
    std::string_view rest = text.substr(pos);
    if (rest.starts_with("0x") || rest.starts_with("0X")) {
        base = 16;
        pos += 2;
    } else if (!rest.empty() && (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X')) {
        base = 16;
        ++pos;
    } else if (!rest.empty() && rest[0] == '%') {
        base = 2;
        ++pos;
    } else if (!rest.empty() && rest[0] == '&') {
        base = 8;
        ++pos;
    }

    // Decimal numbers stop at 2^31 (for -2147483648); the other bases may fill 32 bits.
    // The magnitude is capped as soon as it passes the limit, so long digit strings cannot wrap.
    const std::uint64_t limit =
        base == 10 ? (negative ? 0x8000'0000u : 0x7FFF'FFFFu) : 0xFFFF'FFFFu;
    if (pos == text.size())
        reject(text);
    std::uint64_t magnitude = 0;
    for (; pos < text.size(); ++pos) {
        const unsigned digit = digit_value(text[pos], base);
        if (digit == base)
            reject(text);
        magnitude = magnitude * base + digit;
        if (magnitude > limit)
            reject(text);
    }

    // The sign applies to the 32-bit pattern; unsigned arithmetic keeps -$80000000 well defined.
    auto bits = static_cast<std::uint32_t>(magnitude);
    if (negative)
        bits = 0u - bits;
    return static_cast<std::int32_t>(bits);
}

} // namespace estimation
