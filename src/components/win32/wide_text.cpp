/*
 * Converts between UTF-8 and UTF-16 in two calls each way, the first to get the size and the
 * second to fill the string.
 */
#include "wide_text.h"

#include <climits>
#include <windows.h>

namespace components {

std::wstring wide_text(std::string_view text) {
    // The API counts in int and fails on a length of 0, so both cases return an empty string.
    if (text.empty() || text.size() > INT_MAX)
        return {};
    const int size = static_cast<int>(text.size());
    const int wide_size = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(wide_size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), wide_size);
    return wide;
}

std::string utf8_text(std::wstring_view text) {
    // A UTF-16 unit takes at most 3 bytes in UTF-8, so the result's size still fits an int.
    if (text.empty() || text.size() > INT_MAX / 3)
        return {};
    const int size = static_cast<int>(text.size());
    const int utf8_size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(utf8_size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), utf8_size, nullptr, nullptr);
    return utf8;
}

} // namespace components
