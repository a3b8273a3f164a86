// The error box's texts as a person reads them, the same on every window system: the message
// with a full stop, a blank line, then what OK and Cancel do, a line each.
#pragma once

#include <string>

namespace testing_support {

// What follows every message in the box.
inline const std::string error_box_advice =
    "\n\nPress OK to ignore and risk data corruption.\nPress Cancel to kill the program.";

// The box for an empty radius or count: two adjacent double quotes, with nothing between them
// (only a text that could reorder the sentence is isolated for bidirectional layout).
inline const std::string empty_text_box_text = "\"\" is an invalid integer." + error_box_advice;

// The box for a run that fails on 0 / 0.
inline const std::string invalid_operation_box_text =
    "Invalid floating point operation." + error_box_advice;

} // namespace testing_support
