// A failure of the Windows API as a person can read it: the system's error code and its text.
#pragma once

#include <string>

namespace components {

// "the system's error 1406: Cannot create a top-level child window." in the system's language;
// for 0, that the system gave no reason.
std::string system_error_text(unsigned long code);

} // namespace components
