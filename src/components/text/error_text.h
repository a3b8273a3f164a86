// The standard error box's text for an error's message, the same on every window system.
#pragma once

#include "estimation/errors.h"

#include <optional>
#include <string>
#include <string_view>

namespace components {

// The message, with a full stop unless it is empty or has one, then a blank line and what OK and
// Cancel do, a line each (the report's format separates its lines by carriage returns; the box
// shows them as line breaks, which every window system draws). A quoted text of the user's that
// holds a right-to-left letter or a bidirectional control is isolated for bidirectional layout, so
// that it cannot reorder the box's own sentences, which read left to right; any other is left as
// typed. UTF-8, as the message; bytes that are no UTF-8 are passed on as they are.
std::string error_text(std::string_view message, std::optional<estimation::QuotedText> quoted);

} // namespace components
