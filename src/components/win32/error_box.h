// The standard error box as the system's message box, with the error icon, OK (the default) and
// Cancel. The system's box neither scrolls nor breaks a word, and grows with its text: long
// lines are broken and, past the screen's height, the middle of the text is left out, in what is
// shown only, so the box and its buttons stay on the screen; where the system leaves room for
// more lines than the text has, the box is cut to its text.
#pragma once

#include "window_handle.h"

#include <string>

namespace components {

// Shows the box, modal and owned by owner (nullptr for none), until it is answered: true for OK;
// false for Cancel, Esc and the close box.
bool show_error_box(WindowHandle owner, const std::string& title, const std::string& text);

} // namespace components
