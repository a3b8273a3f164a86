#include "box_lines.h"

#include "bidirectional.h"
#include "utf8.h"

#include <algorithm>
#include <vector>

namespace components {
namespace {

constexpr std::string_view ellipsis_line = "\u2026";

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
        if (!is_explicit_directional_formatting(c)) {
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
