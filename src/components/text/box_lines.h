// The error box's text shaped for a message box that neither scrolls nor breaks a word (the
// Windows back end's, the system's message box): the box grows with its longest line and its line
// count, and a long pasted text would push it, and its buttons, off the screen.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace components {

// The text with every line longer than line_length UTF-16 units (the embeddings, overrides and
// isolates, which take no room, not counted) broken after each line_length of them, between
// characters; isolates open at a break are closed before it and opened again after it, as at the
// text's own line breaks, so each line shown stays balanced. With more than max_lines lines then,
// the middle ones give way to one line "…": the first lines and the last (the box's own sentences)
// remain, max_lines in all. max_lines is taken as at least 5. UTF-8 in and out; a byte that is no
// UTF-8 (next_character) counts as one unit and a line may break after it, though the Windows box
// never gets one: its texts come from the system's UTF-16. A text that needs neither comes back as
// it is.
std::string box_lines(std::string_view text, std::size_t line_length, std::size_t max_lines);

} // namespace components
