#include "locale_decimal_separator_web.h"

#include "decimal_separator.h"

#include <emscripten.h>

// The separator as the number format writes 1.5, its first code point alone, written to
// separator (room for one character in UTF-8 and a NUL); "" where it cannot be read (a malformed
// tag raises a RangeError).
// clang-format off
EM_JS(void, mc_decimal_separator_of_language,
      (const char* language, int length, char* separator, int size), {
    let found = "";
    try {
        const tag = UTF8ToString(language, length);
        const parts = new Intl.NumberFormat(tag === "" ? undefined : tag).formatToParts(1.5);
        const decimal = parts.find(part => part.type === "decimal");
        if (decimal !== undefined && decimal.value.length > 0)
            found = String.fromCodePoint(decimal.value.codePointAt(0));
    } catch (error) {
        found = "";
    }
    stringToUTF8(found, separator, size);
});

// The language the browser shows pages in, "" where there is none (Node.js before 21): its
// length in UTF-8, and the text written to language.
EM_JS(int, mc_browser_language, (char* language, int size), {
    const found = typeof navigator !== "undefined" && typeof navigator.language === "string"
                      ? navigator.language : "";
    if (size > 0)
        stringToUTF8(found, language, size);
    return lengthBytesUTF8(found);
});
// clang-format on

namespace estimation {

std::string decimal_separator_of_language(std::string_view language) {
    char separator[5] = {};
    mc_decimal_separator_of_language(language.data(), static_cast<int>(language.size()), separator,
                                     sizeof separator);
    return separator[0] != '\0' ? std::string(separator) : std::string(".");
}

std::string locale_decimal_separator() {
    std::string language(static_cast<std::size_t>(mc_browser_language(nullptr, 0)) + 1, '\0');
    language.resize(static_cast<std::size_t>(
        mc_browser_language(language.data(), static_cast<int>(language.size()))));
    return decimal_separator_of_language(language);
}

} // namespace estimation
