// Reading the program's texts, which are UTF-8, a character at a time.
#pragma once

#include <cstddef>
#include <string_view>

namespace components {

struct Utf8Character {
    std::size_t length; // in bytes, at least 1
    char32_t code_point;
};

// The well-formed UTF-8 sequence at the start of text, which is not empty, and its character; a
// byte that starts none (a stray or lone byte, an overlong form, a surrogate, a code point beyond
// U+10FFFF, a sequence cut short) is taken alone, as U+FFFD.
Utf8Character next_character(std::string_view text);

} // namespace components
