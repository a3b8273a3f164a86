#include "error_box.h"

#include "held_enter.h"
#include "text/box_lines.h"
#include "wide_text.h"
#include "window_text.h"

#include <algorithm>
#include <windows.h>

namespace components {
namespace {

// While the error box is shown: a held Enter that opened it does not answer it.
LRESULT CALLBACK without_held_enter(int code, WPARAM w, LPARAM l) {
    if (code >= 0 && is_held_enter(*reinterpret_cast<const MSG*>(l)))
        return 1;
    return CallNextHookEx(nullptr, code, w, l);
}

// The longest line the error box shows, in UTF-16 units: 64 of the message font's widest
// letters, W, make a box of about 730 pixels, within a 1024-pixel screen, and the box's own
// sentences fit in one line. (Measured under Wine at 96 dpi: W is 10 pixels wide, the box 74
// pixels wider than its text.)
constexpr std::size_t box_line_length = 64;

// A line wider than the width at which the box wraps text (264 pixels under Wine) takes the
// height of two in the box as the system lays it out, though it is drawn in one (measured under
// Wine for 64 digits, 384 pixels, and for 64 W, 640 pixels). The box is then cut to its text
// (trim_box), but it is placed on the screen at the height it was laid out with.
constexpr int box_heights_per_line = 2;

// The error box's text control, the static text that is not its icon.
HWND box_text(HWND box) {
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t class_name[16] = {};
        GetClassNameW(child, class_name, 16);
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(child, GWL_STYLE));
        if (lstrcmpiW(class_name, L"Static") == 0 && (style & SS_TYPEMASK) != SS_ICON &&
            GetWindowTextLengthW(child) > 0)
            return child;
    }
    return nullptr;
}

// The height the text control's text takes at its width, in its font, drawn as it draws it.
int text_height(HWND text) {
    const std::wstring characters = window_text(text);
    RECT place{};
    GetClientRect(text, &place);
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(text, GWL_STYLE));
    UINT format = DT_CALCRECT | DT_EXPANDTABS | DT_WORDBREAK;
    if (style & SS_NOPREFIX)
        format |= DT_NOPREFIX;
    const HDC dc = GetDC(text);
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(text, WM_GETFONT, 0, 0)));
    RECT needed{0, 0, place.right, 0};
    DrawTextW(dc, characters.c_str(), static_cast<int>(characters.size()), &needed, format);
    SelectObject(dc, old);
    ReleaseDC(text, dc);
    return needed.bottom - needed.top;
}

// The system's box can leave room for more lines than its text has (Wine, for a line wider than
// the width at which it wraps, reserves two): the text control is cut to the text's height, the
// buttons below move up, and the box shrinks about its middle.
void trim_box(HWND box) {
    const HWND text = box_text(box);
    if (text == nullptr)
        return;
    RECT text_place{};
    GetWindowRect(text, &text_place);
    const int excess = (text_place.bottom - text_place.top) - text_height(text);
    if (excess <= 0)
        return;
    MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&text_place), 2);
    SetWindowPos(text, nullptr, 0, 0, text_place.right - text_place.left,
                 text_place.bottom - text_place.top - excess,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        RECT place{};
        GetWindowRect(child, &place);
        MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&place), 2);
        if (place.top >= text_place.bottom)
            SetWindowPos(child, nullptr, place.left, place.top - excess, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    RECT frame{};
    GetWindowRect(box, &frame);
    SetWindowPos(box, nullptr, frame.left, frame.top + excess / 2, frame.right - frame.left,
                 frame.bottom - frame.top - excess, SWP_NOZORDER | SWP_NOACTIVATE);
}

// While the error box is being shown: trimmed once the system has laid it out, when its dialog
// procedure has handled WM_INITDIALOG.
HWND box_owner = nullptr;
LRESULT CALLBACK trimming_the_box(int code, WPARAM w, LPARAM l) {
    if (code == HC_ACTION) {
        const auto& message = *reinterpret_cast<const CWPRETSTRUCT*>(l);
        wchar_t class_name[16] = {};
        if (message.message == WM_INITDIALOG && GetClassNameW(message.hwnd, class_name, 16) > 0 &&
            lstrcmpW(class_name, L"#32770") == 0 && GetWindow(message.hwnd, GW_OWNER) == box_owner)
            trim_box(message.hwnd);
    }
    return CallNextHookEx(nullptr, code, w, l);
}

// How many lines the error box can show on the work area, with room for its caption, frame,
// margins and buttons.
std::size_t box_line_count() {
    RECT work{};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0))
        return 10;
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    int line_height = 16;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        if (const HFONT font = CreateFontIndirectW(&metrics.lfMessageFont)) {
            const HDC screen = GetDC(nullptr);
            const HGDIOBJ old = SelectObject(screen, font);
            TEXTMETRICW text{};
            if (GetTextMetricsW(screen, &text))
                line_height = std::max(1, static_cast<int>(text.tmHeight + text.tmExternalLeading));
            SelectObject(screen, old);
            ReleaseDC(nullptr, screen);
            DeleteObject(font);
        }
    }
    const int frame = GetSystemMetrics(SM_CYCAPTION) + 4 * GetSystemMetrics(SM_CYFRAME);
    const int buttons_and_margins = 8 * line_height;
    const int room = (work.bottom - work.top - frame - buttons_and_margins) * 3 / 4;
    return static_cast<std::size_t>(std::max(0, room / line_height / box_heights_per_line));
}

} // namespace

bool show_error_box(HWND owner, const std::string& title, const std::string& text) {
    const HHOOK hook =
        SetWindowsHookExW(WH_MSGFILTER, &without_held_enter, nullptr, GetCurrentThreadId());
    box_owner = owner;
    const HHOOK trimming =
        SetWindowsHookExW(WH_CALLWNDPROCRET, &trimming_the_box, nullptr, GetCurrentThreadId());
    const std::string shown = box_lines(text, box_line_length, box_line_count());
    const int answer = MessageBoxW(owner, wide_text(shown).c_str(), wide_text(title).c_str(),
                                   MB_ICONERROR | MB_OKCANCEL | MB_DEFBUTTON1);
    if (trimming != nullptr)
        UnhookWindowsHookEx(trimming);
    if (hook != nullptr)
        UnhookWindowsHookEx(hook);
    return answer == IDOK;
}

} // namespace components
