// Enter held down: the key's repeats, which the dialog keys would take as more presses. The
// message loop drops them, so Enter clicks the focused button once however long it is held, as
// Space does; the error box drops them too, so a held Enter that opened it does not answer it.
#pragma once

#include <windows.h>

namespace components {

inline bool is_held_enter(const MSG& message) {
    constexpr LPARAM previously_down = LPARAM{1} << 30;
    return (message.message == WM_KEYDOWN || message.message == WM_CHAR) &&
           message.wParam == VK_RETURN && (message.lParam & previously_down) != 0;
}

} // namespace components
