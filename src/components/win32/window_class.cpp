#include "window_class.h"

namespace components {

const wchar_t* registered_window_class(const wchar_t* name, WNDPROC procedure,
                                       bool with_program_icon) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    if (WNDCLASSEXW registered{}; GetClassInfoExW(instance, name, &registered) != 0)
        return name;
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = procedure;
    window_class.hInstance = instance;
    if (with_program_icon)
        window_class.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    window_class.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    window_class.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    window_class.lpszClassName = name;
    RegisterClassExW(&window_class);
    return name;
}

} // namespace components
