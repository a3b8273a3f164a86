// The application object's Win32 side: the message loop with the dialog keys, and the error box
// as the system's message box.
#pragma once

#include "native_contract.h"

#include <string>
#include <string_view>

namespace components {

class TForm;

class NativeApplication {
public:
    NativeApplication(int argc, char** argv);

    // The windows' icon is the executable's icon resource; the names are the Linux desktop's.
    void SetIcon(std::string_view, std::string_view) {}
    void initialize() {}
    static std::string program_title();
    int run_event_loop(TForm& main_form);
    void quit_event_loop();
    // The system's message box with the error icon, OK (the default) and Cancel: true for OK.
    // Esc and the close box give Cancel.
    bool ask_error_box(TForm* main_form, const std::string& title, const std::string& text);
    void close_error_box() {}
    void show_start_failure(const std::string& title, const std::string& text);
};

static_assert(native_application_contract<NativeApplication>);

} // namespace components
