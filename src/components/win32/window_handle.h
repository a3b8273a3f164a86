// A window of the Win32 API, named without <windows.h>, whose macros (near, far, min, max, ...)
// would otherwise reach every file that includes a component's header.
#pragma once

#include <cstdint>

struct HWND__; // <windows.h>'s HWND is HWND__*

namespace components {

using WindowHandle = HWND__*;

} // namespace components
