// The error box's texts as a person reads them, the same on every window system: the message
// with a full stop, a blank line, then what OK and Cancel do, a line each. Their words are those
// of tests/window_texts.json.
#pragma once

#include "window_texts.h"

#include <string>
#include <string_view>

namespace testing_support {

// What follows every message in the box.
inline const std::string error_box_advice = window_texts::error_box_advice;

// The box's sentence for a text that is no integer, quoting it as the box shows it.
inline std::string invalid_integer_sentence(std::string_view quoted) {
    return window_texts::error_box_invalid_integer_before + std::string(quoted) +
           window_texts::error_box_invalid_integer_after;
}

// The box for an empty radius or count: two adjacent double quotes, with nothing between them
// (only a text that could reorder the sentence is isolated for bidirectional layout).
inline const std::string empty_text_box_text = invalid_integer_sentence("") + error_box_advice;

// The box for a run that fails on 0 / 0.
inline const std::string invalid_operation_box_text =
    window_texts::error_box_invalid_operation + error_box_advice;

} // namespace testing_support
