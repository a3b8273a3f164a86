// The program's own window classes (the form's and the picture's): the arrow cursor and the
// form's background, the button face.
#pragma once

#include <windows.h>

namespace components {

// Registers the class of this name with its window procedure the first time it is asked for,
// with the program's icon (the executable's first icon resource) where asked; returns the name.
// Where the system refuses it, the window made with it is not made, which its maker reports.
const wchar_t* registered_window_class(const wchar_t* name, WNDPROC procedure,
                                       bool with_program_icon);

} // namespace components
