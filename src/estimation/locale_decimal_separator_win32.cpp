#include "decimal_separator.h"

#include <array>
#include <windows.h>

namespace estimation {
namespace {

bool is_high_surrogate(wchar_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

// The first character of text (a surrogate pair whole) in UTF-8, or "" when text is empty or
// starts with a lone surrogate.
std::string first_character(const wchar_t* text) {
    if (text[0] == L'\0')
        return {};
    const int units = is_high_surrogate(text[0]) ? 2 : 1; // a pair's second unit, or the NUL
    std::array<char, 4> utf8{};
    const int bytes = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, units, utf8.data(),
                                          static_cast<int>(utf8.size()), nullptr, nullptr);
    return bytes > 0 ? std::string(utf8.data(), static_cast<std::size_t>(bytes)) : std::string();
}

} // namespace

std::string locale_decimal_separator() {
    // The user may set up to three characters; the buffer leaves room to spare.
    std::array<wchar_t, 16> text{};
    if (GetLocaleInfoW(GetThreadLocale(), LOCALE_SDECIMAL, text.data(),
                       static_cast<int>(text.size())) == 0)
        return ".";
    const std::string separator = first_character(text.data());
    return separator.empty() ? "." : separator;
}

} // namespace estimation
