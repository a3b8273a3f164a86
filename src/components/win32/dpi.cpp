/*
 * Converts between layout and screen pixels and finds the dots per inch to convert by, for one
 * window or for the whole screen.
 */
#include "dpi.h"

#include <windows.h>

namespace components {

int scaled(int layout_pixels, int dpi) {
    // MulDiv rounds to the nearest: 10 at 120 dpi is 12.5 and gives 13; unscaled turns 13 into
    // 10.4 and so back into 10.
    return MulDiv(layout_pixels, dpi, layout_dpi);
}

int unscaled(int screen_pixels, int dpi) {
    return MulDiv(screen_pixels, layout_dpi, dpi);
}

int window_dpi(HWND window) {
    // Looked up at run time: the program also runs on the systems before it.
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    static const auto get_dpi_for_window =
        reinterpret_cast<GetDpiForWindowFunction>(reinterpret_cast<void (*)()>(
            GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    // Without the function, without a window, or on a result of 0, the screen's value serves
    // instead.
    if (get_dpi_for_window != nullptr && window != nullptr)
        if (const UINT dpi = get_dpi_for_window(window); dpi > 0)
            return static_cast<int>(dpi);
    return system_dpi();
}

int system_dpi() {
    static const int dpi = [] {
        const HDC screen = GetDC(nullptr);
        const int found = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
        if (screen != nullptr)
            ReleaseDC(nullptr, screen);
        return found > 0 ? found : layout_dpi;
    }();
    return dpi;
}

} // namespace components
