#include "native_form.h"

#include "dpi.h"
#include "form.h"
#include "native_button.h"
#include "native_control.h"
#include "native_label.h"
#include "system_error.h"
#include "wide_text.h"
#include "window_class.h"

#include <vector>
#include <windows.h>

namespace components {
namespace {

constexpr const wchar_t* form_class = L"MonteCarloPiForm";
// Creation and add_frame must use the same styles, or the computed frame would not fit the window
// and the client area would come out the wrong size.
constexpr DWORD form_style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD form_extended_style = 0;

// The frame around a client area at the window's dots per inch, where the system has a frame for
// each (Windows 10 from version 1607); else the system's one.
void add_frame(RECT& client_area, int dpi) {
    using AdjustFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    static const auto adjust_for_dpi =
        reinterpret_cast<AdjustFunction>(reinterpret_cast<void (*)()>(
            GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
    if (adjust_for_dpi == nullptr || !adjust_for_dpi(&client_area, form_style, FALSE,
                                                     form_extended_style, static_cast<UINT>(dpi)))
        AdjustWindowRectEx(&client_area, form_style, FALSE, form_extended_style);
}

// The controls of the form's child windows. The window's messages reach them through its child
// windows rather than TForm's list, which is gone while the window is destroyed; the list is
// taken first, so what a control does to the windows' order cannot disturb the walk.
std::vector<Win32Control*> controls(HWND form) {
    std::vector<Win32Control*> controls;
    for (HWND child = GetWindow(form, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT))
        if (Win32Control* control = Win32Control::of(child))
            controls.push_back(control);
    return controls;
}

} // namespace

// The form's window procedure.
struct form_messages {
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
        if (message == WM_NCCREATE) {
            // The last argument of CreateWindowExW arrives here. window_ is set at once, so the
            // messages sent while creation is still running already find it.
            auto* form =
                static_cast<NativeForm*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
            form->window_ = window;
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
        }
        auto* form = reinterpret_cast<NativeForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        // Some messages come before WM_NCCREATE, when no form is stored yet; the system's default
        // handling takes them.
        if (form == nullptr)
            return DefWindowProcW(window, message, w, l);
        return form->handle_message(window, message, w, l);
    }
};

HWND form_window(TForm& owner) {
    return owner.handle();
}

int form_dpi(TForm& owner) {
    return owner.dpi();
}

NativeForm::NativeForm() {
    const wchar_t* window_class =
        registered_window_class(form_class, &form_messages::procedure, true);
    if (CreateWindowExW(form_extended_style, window_class, L"", form_style, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                        GetModuleHandleW(nullptr), this) == nullptr)
        creation_error_ = GetLastError();
    dpi_ = window_dpi(window_);
}

void NativeForm::require_window(std::string_view description) const {
    if (window_ == nullptr)
        throw LayoutError("form layout: cannot create the window of " + std::string(description) +
                          ": " + system_error_text(creation_error_));
}

NativeForm::~NativeForm() {
    // The child windows go with it; the controls' objects after them.
    if (window_ != nullptr)
        DestroyWindow(window_);
}

void NativeForm::show_as_main_window() {
    main_window_ = true;
    ShowWindow(window_, SW_SHOWDEFAULT);
    UpdateWindow(window_);
}

void NativeForm::set_native_caption(std::string_view caption) {
    SetWindowTextW(window_, wide_text(caption).c_str());
}

void NativeForm::set_client_area(const Bounds& client_area) {
    const int left = scaled(client_area.left, dpi_);
    const int top = scaled(client_area.top, dpi_);
    // Position and size are scaled apart, so the size does not vary with the position: at 120 dpi,
    // left 1 and width 1 end at 1 + 1 = 2, while scaling their sum would give 3.
    RECT frame{left, top, left + scaled(client_area.width, dpi_),
               top + scaled(client_area.height, dpi_)};
    add_frame(frame, dpi_);
    SetWindowPos(window_, nullptr, frame.left, frame.top, frame.right - frame.left,
                 frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void NativeForm::set_tab_order(std::span<TComponent* const> tab_stops) {
    HWND previous = HWND_TOP;
    for (TComponent* stop : tab_stops) {
        const HWND control = dynamic_cast<Win32Control&>(*stop).handle();
        SetWindowLongPtrW(control, GWL_STYLE, GetWindowLongPtrW(control, GWL_STYLE) | WS_TABSTOP);
        SetWindowPos(control, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = control;
    }
    focus_ = tab_stops.empty() ? nullptr : dynamic_cast<Win32Control&>(*tab_stops[0]).handle();
    // Tab skips static texts, so a label can stand just before the control it names; in the
    // order the labels were made, which TForm, calling this once loaded, keeps.
    for (const auto& control : static_cast<const TForm&>(*this).controls())
        if (const auto* label = dynamic_cast<const NativeLabel*>(control.get());
            label != nullptr && label->named_control() != nullptr) {
            const HWND before = GetWindow(label->named_control()->handle(), GW_HWNDPREV);
            if (before != label->handle())
                SetWindowPos(label->handle(), before != nullptr ? before : HWND_TOP, 0, 0, 0, 0,
                             SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
}

std::intptr_t NativeForm::handle_message(HWND window, unsigned message, std::uintptr_t w,
                                         std::intptr_t l) {
    switch (message) {
    case WM_COMMAND:
        // From a control; the dialog keys' IDOK and IDCANCEL come with no control and do nothing.
        if (Win32Control* control = Win32Control::of(reinterpret_cast<HWND>(l)))
            control->command(HIWORD(w));
        // An edit box has the focus, however it got it: no button looks like the default, for
        // Enter there presses none.
        if (HIWORD(w) == EN_SETFOCUS && l != 0)
            for (Win32Control* control : controls(window))
                if (auto* button = dynamic_cast<NativeButton*>(control))
                    button->look_not_default();
        return 0;
    case WM_CTLCOLORSTATIC:
        if (Win32Control* control = Win32Control::of(reinterpret_cast<HWND>(l));
            control != nullptr && !control->has_background()) {
            // The window's own background behind the text: the label shows none of its own.
            const auto dc = reinterpret_cast<HDC>(w);
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        }
        break;
    case WM_ACTIVATE:
        if (LOWORD(w) == WA_INACTIVE) {
            if (const HWND focus = GetFocus(); focus != nullptr && IsChild(window, focus))
                focus_ = focus;
        } else if (focus_ != nullptr) {
            SetFocus(focus_);
        }
        return 0;
    case WM_SETFOCUS:
        if (focus_ != nullptr)
            SetFocus(focus_);
        return 0;
    case WM_DPICHANGED: {
        // Moved to a monitor of other dots per inch: the controls and their fonts follow it, and
        // the window takes the place and size the system suggests for it there.
        if (HIWORD(w) == 0)
            return 0;
        dpi_ = HIWORD(w);
        for (Win32Control* control : controls(window))
            control->set_dpi(dpi_);
        const RECT* suggested = reinterpret_cast<const RECT*>(l);
        if (suggested != nullptr)
            SetWindowPos(window, nullptr, suggested->left, suggested->top,
                         suggested->right - suggested->left, suggested->bottom - suggested->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_DESTROY:
        // The child windows go after this one: their controls are told now.
        for (Win32Control* control : controls(window))
            control->forget_window();
        if (main_window_)
            PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY:
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        window_ = nullptr;
        break;
    default:
        break;
    }
    return DefWindowProcW(window, message, w, l);
}

} // namespace components
