#include "native_control.h"

#include "dpi.h"
#include "system_error.h"
#include "wide_text.h"
#include "window_text.h"

#include <map>
#include <windows.h>

namespace components {
namespace {

// Control identifiers, unique within the form; IDOK (1) and IDCANCEL (2) never name a control,
// so the dialog keys' commands (Enter and Esc outside a button) reach no control.
int next_control_id = 100;

HWND created_control(TForm& owner, const wchar_t* window_class, unsigned long style,
                     unsigned long extended_style) {
    const HWND form = form_window(owner);
    if (form == nullptr)
        throw LayoutError("its form has no window");
    const HWND window =
        CreateWindowExW(extended_style, window_class, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 0,
                        0, form, reinterpret_cast<HMENU>(static_cast<INT_PTR>(next_control_id++)),
                        GetModuleHandleW(nullptr), nullptr);
    // Thrown from the constructor's initializer list, so no Win32Control ever exists without a
    // window.
    if (window == nullptr)
        throw LayoutError(system_error_text(GetLastError()));
    return window;
}

} // namespace

void* control_font(int dpi) {
    const HGDIOBJ stock = GetStockObject(DEFAULT_GUI_FONT);
    if (dpi == system_dpi())
        return stock;
    // One font for each dots per inch the window meets, kept to the end.
    static std::map<int, HFONT> fonts;
    if (const auto found = fonts.find(dpi); found != fonts.end())
        return found->second;
    LOGFONTW font{};
    if (GetObjectW(stock, sizeof font, &font) != sizeof font)
        return stock;
    // Scaled from the stock font's own size: a height of -12 made for 96 dpi becomes -18 at 144,
    // its sign kept. A width of 0 stays 0, which leaves the width to the system.
    font.lfHeight = MulDiv(font.lfHeight, dpi, system_dpi());
    font.lfWidth = MulDiv(font.lfWidth, dpi, system_dpi());
    const HFONT made = CreateFontIndirectW(&font);
    // A failure is not stored in the map, so the next call for this dpi tries again.
    if (made == nullptr)
        return stock;
    fonts.emplace(dpi, made);
    return made;
}

Win32Control::Win32Control(TForm& owner, const wchar_t* window_class, unsigned long style,
                           unsigned long extended_style)
    : window_(created_control(owner, window_class, style, extended_style))
    , dpi_(form_dpi(owner)) {
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(control_font(dpi_)), FALSE);
}

Win32Control::~Win32Control() {
    if (window_ != nullptr)
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
}

Win32Control* Win32Control::of(HWND window) {
    // The form's own window has no parent and keeps a NativeForm pointer in the same slot; it must
    // be turned away before the cast.
    if (window == nullptr || GetParent(window) == nullptr)
        return nullptr;
    return reinterpret_cast<Win32Control*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

void Win32Control::set_bounds(const Bounds& bounds) {
    bounds_ = bounds;
    place();
}

void Win32Control::set_dpi(int dpi) {
    // Set before place, which scales by it. The layout bounds stay untouched, so rounding does not
    // add up over several moves between monitors.
    dpi_ = dpi;
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(control_font(dpi_)), TRUE);
    place();
}

Bounds Win32Control::screen_bounds() const {
    return {scaled(bounds_.left, dpi_), scaled(bounds_.top, dpi_), scaled(bounds_.width, dpi_),
            scaled(bounds_.height, dpi_)};
}

void Win32Control::place() {
    const Bounds on_screen = screen_bounds();
    SetWindowPos(window_, nullptr, on_screen.left, on_screen.top, on_screen.width, on_screen.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Control::set_window_text(std::string_view text) {
    SetWindowTextW(window_, wide_text(text).c_str());
}

std::string Win32Control::shown_text() const {
    return utf8_text(window_text(window_));
}

} // namespace components
