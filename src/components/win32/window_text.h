// A window's text as the system holds it: a control's caption or contents, a form's title.
#pragma once

#include "window_handle.h"

#include <string>

namespace components {

// UTF-16, as read from the window; empty where it has none.
std::wstring window_text(WindowHandle window);

} // namespace components
