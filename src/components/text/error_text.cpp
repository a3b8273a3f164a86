#include "error_text.h"

#include "bidirectional.h"
#include "utf8.h"

namespace components {
namespace {

bool needs_full_stop(std::string_view message) {
    return !message.empty() && message.back() != '.';
}

// The characters that end a paragraph for bidirectional layout, and so every isolate.
bool is_paragraph_separator(char32_t c) {
    return c == U'\n' || c == U'\r' || (c >= 0x1C && c <= 0x1E) || c == 0x85 || c == 0x2029;
}

// The marks, embeddings, overrides and isolates that steer bidirectional layout.
bool is_bidirectional_control(char32_t c) {
    return is_directional_mark(c) || is_explicit_directional_formatting(c);
}

// The blocks of the scripts written from right to left (Hebrew, Arabic, Syriac, Thaana, N'Ko and
// their neighbours, their presentation forms, and the historic and newer scripts of the
// supplementary planes). Whole blocks, so a few of their characters that are not right-to-left
// are counted too: they are only isolated without need.
bool is_in_right_to_left_block(char32_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) ||
           (c >= 0xFE70 && c <= 0xFEFF) || (c >= 0x10800 && c <= 0x10FFF) ||
           (c >= 0x1E800 && c <= 0x1EFFF);
}

// Whether the text could reorder the sentence around it: only a right-to-left letter or a
// bidirectional control can. Any other text is shown, and copied, just as it was typed, with no
// marks around it that a font may lack a glyph for.
bool needs_isolating(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto [length, c] = next_character(text.substr(i));
        if (is_bidirectional_control(c) || is_in_right_to_left_block(c))
            return true;
        i += length;
    }
    return false;
}

std::string repeated(std::string_view piece, int times) {
    std::string result;
    for (int i = 0; i < times; ++i)
        result += piece;
    return result;
}

// The user's text as an island for bidirectional layout: each of its lines (a line break ends
// every isolate) between a first-strong isolate and its pop. The text's own pops that match
// nothing in it are met by isolates opened before it, and isolates it leaves open are closed
// after it, so neither they nor any embedding or override in it reach the sentence around it.
std::string isolated(std::string_view text) {
    std::string result;
    std::size_t line_start = 0;
    int open = 0;
    int unmatched_pops = 0;
    const auto end_line = [&](std::size_t end) {
        result += repeated(first_strong_isolate, unmatched_pops + 1);
        result += text.substr(line_start, end - line_start);
        result += repeated(pop_directional_isolate, open + 1);
        open = unmatched_pops = 0;
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto [length, c] = next_character(text.substr(i));
        if (is_paragraph_separator(c)) {
            end_line(i);
            result += text.substr(i, length);
            line_start = i + length;
        } else if (is_isolate_initiator(c)) {
            ++open;
        } else if (c == 0x2069) {
            open > 0 ? --open : ++unmatched_pops;
        }
        i += length;
    }
    end_line(text.size());
    return result;
}

} // namespace

std::string error_text(std::string_view message, std::optional<estimation::QuotedText> quoted) {
    std::string text;
    if (quoted && quoted->offset <= message.size() &&
        quoted->size <= message.size() - quoted->offset &&
        needs_isolating(message.substr(quoted->offset, quoted->size))) {
        text = std::string(message.substr(0, quoted->offset)) +
               isolated(message.substr(quoted->offset, quoted->size)) +
               std::string(message.substr(quoted->offset + quoted->size));
    } else {
        text = message;
    }
    if (needs_full_stop(message))
        text += '.';
    return text +
           "\n\nPress OK to ignore and risk data corruption.\nPress Cancel to kill the program.";
}

} // namespace components
