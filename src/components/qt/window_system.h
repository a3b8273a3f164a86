// Which window system the program's windows go to, chosen before Qt starts.
#pragma once

namespace components {

// Only X11 lets a program put its window where its layout says, so where an X server can be
// reached (XWayland under a Wayland desktop included) the windows go there; otherwise to the
// Wayland compositor, where one runs. A QT_QPA_PLATFORM set by the user always wins.
struct WindowSystemChoice {
    WindowSystemChoice();
};

} // namespace components
