/*
 * The lead byte picks the sequence's length, its own payload bits and the second byte's range; the
 * loop then checks and adds the rest. Any failure consumes one byte, so a caller that advances by
 * the length always moves on.
 */
#include "utf8.h"

#include <cstdint>

namespace components {

Utf8Character next_character(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(0);
    if (lead < 0x80)
        return {.length = 1, .code_point = lead};
    std::size_t length = 0;
    char32_t c = 0;
    // The second byte's range, which rules out overlong forms, surrogates and what lies beyond
    // U+10FFFF; every later byte is a plain continuation byte.
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        // Continuation bytes 80 to BF, and C0, C1 and F5 to FF, end here.
        return {.length = 1, .code_point = U'\uFFFD'};
    }
    // Without this the loop could read past the view's end.
    if (text.size() < length)
        return {.length = 1, .code_point = U'\uFFFD'};
    for (std::size_t i = 1; i < length; ++i) {
        const std::uint8_t b = byte(i);
        if (b < (i == 1 ? low : 0x80) || b > (i == 1 ? high : 0xBF))
            return {.length = 1, .code_point = U'\uFFFD'};
        // Each byte adds six bits: E2 82 AC gives 0x2, 0x82, then 0x20AC.
        c = (c << 6) | (b & 0x3F);
    }
    return {.length = length, .code_point = c};
}

} // namespace components
