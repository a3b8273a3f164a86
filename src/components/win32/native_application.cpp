#include "native_application.h"

#include "error_box.h"
#include "form.h"
#include "held_enter.h"
#include "program_name.h"
#include "wide_text.h"

#include <windows.h>
// needs <windows.h> before it
#include <commctrl.h>

namespace components {

NativeApplication::NativeApplication(int, char**) {
    // The standard controls of version 6, with the system's visual style (the manifest asks
    // for that version).
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
}

std::string NativeApplication::program_title() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return program_name(utf8_text(path));
}

int NativeApplication::run_event_loop(TForm& main_form) {
    main_form.show_as_main_window();
    MSG message{};
    for (;;) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0)
            return static_cast<int>(message.wParam);
        if (got < 0)
            return 1;
        // Enter clicks the focused button once however long it is held, as Space does.
        if (is_held_enter(message))
            continue;
        // Tab, Shift+Tab, Space and Enter on the focused button, as in a dialog.
        if (main_form.handle() != nullptr && IsDialogMessageW(main_form.handle(), &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void NativeApplication::quit_event_loop() {
    PostQuitMessage(0);
}

bool NativeApplication::ask_error_box(TForm* main_form, const std::string& title,
                                      const std::string& text) {
    return show_error_box(main_form != nullptr ? main_form->handle() : nullptr, title, text);
}

void NativeApplication::show_start_failure(const std::string& title, const std::string& text) {
    MessageBoxW(nullptr, wide_text(text).c_str(), wide_text(title).c_str(), MB_ICONERROR | MB_OK);
}

} // namespace components
