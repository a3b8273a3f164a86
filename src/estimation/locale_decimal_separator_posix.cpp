/*
 * Finds the decimal separator of the user's locale: opens that locale, asks for its radix
 * character, keeps the first whole UTF-8 character, and falls back to "." when a step yields
 * nothing.
 */
#include "decimal_separator.h"

#include <clocale>
#include <langinfo.h>
#include <string_view>

namespace estimation {
namespace {

// The first UTF-8 character of text, whole, or "" when text is empty or not well-formed there.
std::string first_character(std::string_view text) {
    if (text.empty())
        return {};
    const auto lead = static_cast<unsigned char>(text[0]);
    // The lead byte's high bits give the length: 0xD9 >> 5 is 6, so D9 AB takes two bytes; a stray
    // continuation byte such as 0xAB matches no case and gives 0.
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    if (length == 0 || text.size() < length)
        return {};
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[i]) >> 6) != 0x2)
            return {};
    return std::string(text.substr(0, length));
}

} // namespace

std::string locale_decimal_separator() {
    // A locale object of its own leaves the process's locale unchanged.
    locale_t numeric = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (numeric == static_cast<locale_t>(nullptr))
        return ".";
    // Copied into a string before freelocale, which may invalidate the queried text.
    std::string separator = first_character(nl_langinfo_l(RADIXCHAR, numeric));
    freelocale(numeric);
    return separator.empty() ? "." : separator;
}

} // namespace estimation
