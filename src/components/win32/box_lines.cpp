#include "box_lines.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace components {
namespace {

constexpr std::string_view pop_directional_isolate = "\u2069";
constexpr std::string_view ellipsis_line = "\u2026";

// The length of the UTF-8 sequence at the start of text by its lead byte (a byte that leads
// none, or a sequence cut short, taken alone) and its character, for the few that matter here.
std::pair<std::size_t, char32_t> next_character(std::string_view text) {
    const auto lead = static_cast<std::uint8_t>(text[0]);
    std::size_t length = 1;
    if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    else if (lead >= 0xE0)
        length = lead <= 0xEF ? 3 : 1;
    else if (lead >= 0xC2)
        length = 2;
    if (text.size() < length)
        length = 1;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<std::uint8_t>(text[i]) & 0xC0) != 0x80)
            return {1, U'\uFFFD'};
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i)
        c = (c << 6) | (static_cast<std::uint8_t>(text[i]) & 0x3F);
    return {length, length == 1 && lead >= 0x80 ? U'\uFFFD' : c};
}

bool is_isolate_initiator(char32_t c) {
    return c == 0x2066 || c == 0x2067 || c == 0x2068; // LRI, RLI, FSI
}

// Embeddings, overrides, their pop and the isolates: marks that take no room on a line.
bool is_bidirectional_control(char32_t c) {
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

std::size_t utf16_units(char32_t c) {
    return c >= 0x10000 ? 2 : 1;
}

// The text's lines, each long one broken into pieces of at most line_length units.
std::vector<std::string> broken_lines(std::string_view text, std::size_t line_length) {
    std::vector<std::string> lines(1);
    std::vector<std::string_view> open; // the isolate initiators open on the line, in order
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto [length, c] = next_character(text.substr(i));
        const std::string_view character = text.substr(i, length);
        i += length;
        if (c == U'\n' || c == U'\r') {
            // a carriage return and line feed are one break
            if (c == U'\r' && i < text.size() && text[i] == '\n') {
                lines.back() += character;
                continue;
            }
            lines.back() += character;
            lines.emplace_back();
            open.clear();
            units = 0;
            continue;
        }
        if (!is_bidirectional_control(c)) {
            if (units + utf16_units(c) > line_length && units > 0) {
                for (std::size_t k = 0; k < open.size(); ++k)
                    lines.back() += pop_directional_isolate;
                lines.back() += '\n';
                lines.emplace_back();
                for (const std::string_view initiator : open)
                    lines.back() += initiator;
                units = 0;
            }
            units += utf16_units(c);
        } else if (is_isolate_initiator(c)) {
            open.push_back(character);
        } else if (c == 0x2069 && !open.empty()) {
            open.pop_back();
        }
        lines.back() += character;
    }
    return lines;
}

} // namespace

std::string box_lines(std::string_view text, std::size_t line_length, std::size_t max_lines) {
    line_length = std::max<std::size_t>(line_length, 2); // room for a surrogate pair
    max_lines = std::max<std::size_t>(max_lines, 5);
    std::vector<std::string> lines = broken_lines(text, line_length);
    std::string result;
    if (lines.size() <= max_lines) {
        for (const auto& line : lines)
            result += line;
        return result;
    }
    // Half of the lines left from the end, for the box's own sentences and the end of the
    // message; "…" takes the place of the middle one.
    const std::size_t tail = max_lines / 2;
    const std::size_t head = max_lines - 1 - tail;
    for (std::size_t i = 0; i < head; ++i)
        result += lines[i];
    result += ellipsis_line;
    result += '\n';
    for (std::size_t i = lines.size() - tail; i < lines.size(); ++i)
        result += lines[i];
    return result;
}

} // namespace components
