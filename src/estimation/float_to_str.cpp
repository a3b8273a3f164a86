#include "float_to_str.h"

#include "decimal_separator.h"
#include "exact_decimal.h"

#include <algorithm>

namespace estimation {
namespace {

constexpr int significant_digits = 15;

void drop_trailing_zeros(std::string& text, std::size_t keep_at_least) {
    std::size_t end = text.size();
    while (end > keep_at_least && text[end - 1] == '0')
        --end;
    text.erase(end);
}

// One digit, separator, 14 further digits (trailing zeros and a bare separator dropped), then E and
// the exponent.
std::string exponential_form(const ExactDecimal& exact, bool negative, std::string_view separator) {
    const ExactDecimal rounded = round_half_away(exact, significant_digits);
    std::string fraction = rounded.digits.substr(1);
    drop_trailing_zeros(fraction, 0);

    std::string text = negative ? "-" : "";
    text += rounded.digits[0];
    if (!fraction.empty()) {
        text += separator;
        text += fraction;
    }
    text += 'E';
    text += std::to_string(rounded.point - 1);
    return text;
}

} // namespace

std::string FloatToStr(Extended v) {
    return FloatToStr(v, decimal_separator());
}

std::string FloatToStr(Extended v, std::string_view separator) {
    const bool negative = v.negative;
    if (!is_finite(v)) // the significand's bits below the top one tell a NaN from an infinity
        return (v.significand << 1) != 0 ? "NAN" : negative ? "-INF" : "INF";
    if (v.significand == 0)
        return negative ? "-0" : "0";

    const ExactDecimal exact = exact_decimal(v);
    if (magnitude_below(v, ten_to_minus_5))
        return exponential_form(exact, negative, separator);

    // The fixed text: |v| rounded to min(15, 17 - k) decimals, k its integer digits before
    // rounding.
    const int integer_digits = std::max(exact.point, 1);
    const int longest_integer = negative ? 14 : 15;
    if (integer_digits > longest_integer)
        return exponential_form(exact, negative, separator);
    const int decimals = std::min(significant_digits, 17 - integer_digits);
    const ExactDecimal rounded = round_half_away(exact, exact.point + decimals);

    // Lay the rounded digits out around the point: leading zeros for |v| < 1, "0" as integer part.
    std::string digits = rounded.digits;
    int point = rounded.point;
    if (point <= 0) {
        digits.insert(0, static_cast<std::size_t>(1 - point), '0');
        point = 1;
    }
    if (point > longest_integer) // a carry of the rounding added an integer digit
        return exponential_form(exact, negative, separator);

    std::string fixed = digits.substr(0, static_cast<std::size_t>(point)) + '.' +
                        digits.substr(static_cast<std::size_t>(point));
    fixed.resize(std::min<std::size_t>(fixed.size(), 16));
    drop_trailing_zeros(fixed, static_cast<std::size_t>(point) + 1);
    if (fixed.back() == '.')
        fixed.pop_back();

    std::string text = negative ? "-" : "";
    text += fixed.substr(0, static_cast<std::size_t>(point));
    if (fixed.size() > static_cast<std::size_t>(point)) {
        text += separator;
        text += fixed.substr(static_cast<std::size_t>(point) + 1);
    }
    return text;
}

} // namespace estimation
