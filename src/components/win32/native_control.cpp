#include "native_control.h"

#include "wide_text.h"

#include <windows.h>

namespace components {
namespace {

// Control identifiers, unique within the form; IDOK (1) and IDCANCEL (2) never name a control,
// so the dialog keys' commands (Enter and Esc outside a button) reach no control.
int next_control_id = 100;

} // namespace

void* control_font() {
    return GetStockObject(DEFAULT_GUI_FONT);
}

Win32Control::Win32Control(TForm& owner, const wchar_t* window_class, unsigned long style,
                           unsigned long extended_style)
    : window_(CreateWindowExW(extended_style, window_class, L"", WS_CHILD | WS_VISIBLE | style, 0,
                              0, 0, 0, form_window(owner),
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(next_control_id++)),
                              GetModuleHandleW(nullptr), nullptr)) {
    if (window_ == nullptr) // no form, or the system out of windows
        throw LayoutError("form layout: cannot create the window of a control");
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(control_font()), FALSE);
}

Win32Control* Win32Control::of(HWND window) {
    if (window == nullptr || GetParent(window) == nullptr)
        return nullptr;
    return reinterpret_cast<Win32Control*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

void Win32Control::set_bounds(const Bounds& bounds) {
    bounds_ = bounds;
    SetWindowPos(window_, nullptr, bounds.left, bounds.top, bounds.width, bounds.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Control::set_window_text(std::string_view text) {
    SetWindowTextW(window_, wide_text(text).c_str());
}

std::string Win32Control::window_text() const {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window_)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window_, text.data(), static_cast<int>(text.size()))));
    return utf8_text(text);
}

} // namespace components
