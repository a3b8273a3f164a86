// The stored layout is in the pixels of a 96-dpi screen; on a screen of more dots per inch the
// window scales it, and its fonts, to the dots per inch of the monitor it lies on.
#pragma once

#include "window_handle.h"

namespace components {

constexpr int layout_dpi = 96;

// Layout pixels as the screen's pixels at `dpi`, rounded to the nearest, and back.
int scaled(int layout_pixels, int dpi);
int unscaled(int screen_pixels, int dpi);

// The dots per inch of the monitor the window lies on, where the system tells them per window
// (Windows 10 from version 1607); else the screen's, the same for every window.
int window_dpi(WindowHandle window);

// The screen's dots per inch when the program started, which the system's stock fonts are made for.
int system_dpi();

} // namespace components
