// FloatToStr for any finite extended value: the text follows the format's grammar, uses the
// separator, and reads back to within what cutting or rounding to 15 digits allows (read back by
// the x86-64 long double, the same format).
#include "estimation/float_to_str.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// -?D+(SEP D+)?(E-?D+)? with at most 15 digits before the E.
bool well_formed(std::string_view text, std::string_view separator, bool& exponential) {
    std::size_t pos = text.starts_with('-') ? 1 : 0;
    const auto digits = [&] {
        const std::size_t start = pos;
        while (pos < text.size() && is_digit(text[pos]))
            ++pos;
        return pos - start;
    };
    std::size_t significant = digits();
    if (significant == 0)
        return false;
    if (text.substr(pos).starts_with(separator)) {
        pos += separator.size();
        const std::size_t decimals = digits();
        if (decimals == 0 || text[pos - 1] == '0')
            return false; // trailing zeros are dropped
        significant += decimals;
    }
    exponential = pos < text.size() && text[pos] == 'E';
    if (exponential) {
        ++pos;
        if (pos < text.size() && text[pos] == '-')
            ++pos;
        if (pos == text.size() || text[pos] == '0' || digits() == 0)
            return false; // no leading zeros in the exponent
    }
    return pos == text.size() && significant <= 15; // "0." and 14 decimals count the 0
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 11)
        return 0;
    // A canonical extended value: 64-bit significand with its explicit leading bit, 15-bit
    // exponent.
    std::uint64_t mantissa = 0;
    std::memcpy(&mantissa, data, 8);
    unsigned exponent = (data[8] | (data[9] << 8)) & 0x7FFF;
    // Fifteen inputs in sixteen stay within 2^+-128, where the results of runs lie and where the
    // exact expansion is short enough for many runs a second; the rest roam the whole range.
    if ((data[10] & 0x3C) != 0)
        exponent = 16383 - 128 + exponent % 256;
    const bool negative = (data[9] & 0x80) != 0;
    if (exponent == 0x7FFF)
        return 0;
    if (exponent != 0)
        mantissa |= std::uint64_t{1} << 63;
    long double v = std::ldexp(static_cast<long double>(mantissa),
                               (exponent == 0 ? 1 : static_cast<int>(exponent)) - 16383 - 63);
    if (negative)
        v = -v;
    const char* separators[] = {".", ",", "\u066b"};
    const std::string_view separator = separators[data[10] % 3];

    const std::string text = estimation::FloatToStr(
        estimation::Extended{negative, static_cast<std::uint16_t>(exponent), mantissa}, separator);
    if (v == 0) {
        if (text != (std::signbit(v) ? "-0" : "0"))
            std::abort();
        return 0;
    }
    bool exponential = false;
    if (!well_formed(text, separator, exponential) || text.starts_with('-') != negative)
        std::abort();

    std::string readable = text;
    if (const auto at = readable.find(separator); at != std::string::npos)
        readable.replace(at, separator.size(), ".");
    const long double back = std::strtold(readable.c_str(), nullptr);
    const long double magnitude = std::fabs(v);
    // Exponential: rounded to 15 significant digits. Fixed: cut to 15 digits in all (14 decimals
    // below 1) after rounding further down, so off by less than one unit of the last kept digit.
    const std::size_t integer_end = text.find_first_not_of("0123456789", negative ? 1 : 0);
    const int integer_digits =
        static_cast<int>(integer_end == std::string::npos ? text.size() : integer_end) -
        (negative ? 1 : 0);
    const long double allowed =
        exponential ? magnitude * 6e-15L : std::pow(10.0L, integer_digits - 15) * 1.0001L;
    if (!(std::fabs(back - v) <= allowed))
        std::abort();
    if (!exponential && (magnitude < 1e-5L || magnitude >= 1e15L))
        std::abort();
    return 0;
}
