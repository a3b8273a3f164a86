// The characters that steer bidirectional layout, which the error box's text and the shaping of
// its lines both have to know.
#pragma once

#include <string_view>

namespace components {

constexpr std::string_view first_strong_isolate = "\u2068";
constexpr std::string_view pop_directional_isolate = "\u2069";

// LRI, RLI and FSI.
constexpr bool is_isolate_initiator(char32_t c) {
    return c == 0x2066 || c == 0x2067 || c == 0x2068;
}

// The embeddings, overrides and isolates, with the pops that end them: they take no room on a
// line.
constexpr bool is_explicit_directional_formatting(char32_t c) {
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// The left-to-right, right-to-left and Arabic letter marks: characters of a line, though unseen.
constexpr bool is_directional_mark(char32_t c) {
    return c == 0x061C || c == 0x200E || c == 0x200F;
}

} // namespace components
