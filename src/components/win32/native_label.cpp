#include "native_label.h"

#include "dpi.h"
#include "window_text.h"

#include <string>
#include <windows.h>

namespace components {

NativeLabel::NativeLabel(TForm& owner)
    : Win32Control(owner, L"STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX) {}

void NativeLabel::fit_caption() {
    const std::wstring text = window_text(handle());
    const HDC dc = GetDC(handle());
    const HGDIOBJ previous = SelectObject(dc, static_cast<HFONT>(control_font(dpi())));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    RECT extent{0, 0, 0, 0};
    if (!text.empty())
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &extent,
                  DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
    SelectObject(dc, previous);
    ReleaseDC(handle(), dc);
    fitted_width_ = extent.right - extent.left;
    fitted_height_ = text.empty() ? metrics.tmHeight : extent.bottom - extent.top;
    // The bounds in the layout's pixels, the size on the screen exactly the text's.
    Bounds fitted = bounds();
    fitted.width = unscaled(fitted_width_, dpi());
    fitted.height = unscaled(fitted_height_, dpi());
    set_bounds(fitted);
}

// Once fitted, the measured size replaces the scaled one, since rounding to layout pixels and back
// could clip the text.
Bounds NativeLabel::screen_bounds() const {
    Bounds on_screen = Win32Control::screen_bounds();
    if (fitted_width_ >= 0) {
        on_screen.width = fitted_width_;
        on_screen.height = fitted_height_;
    }
    return on_screen;
}

} // namespace components
