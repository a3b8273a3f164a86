#include "native_label.h"

#include <string>
#include <windows.h>

namespace components {

NativeLabel::NativeLabel(TForm& owner)
    : Win32Control(owner, L"STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX) {}

void NativeLabel::fit_caption() {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(handle())) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(handle(), text.data(), static_cast<int>(text.size()))));
    const HDC dc = GetDC(handle());
    const HGDIOBJ previous = SelectObject(dc, static_cast<HFONT>(control_font()));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    RECT extent{0, 0, 0, 0};
    if (!text.empty())
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &extent,
                  DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
    SelectObject(dc, previous);
    ReleaseDC(handle(), dc);
    Bounds fitted = bounds();
    fitted.width = extent.right - extent.left;
    fitted.height = text.empty() ? metrics.tmHeight : extent.bottom - extent.top;
    set_bounds(fitted);
}

} // namespace components
