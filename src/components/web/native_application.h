// The application object's browser side. The page has its own event loop: showing the main window
// hands the page back to it with the program's objects kept alive, and each event reaches the
// program as a call from the page. The error box is a modal dialog of the page; it cannot hold up
// the handler that raised it, so its answer comes as an event of its own: OK only closes it, Cancel
// ends the program.
#pragma once

#include "native_contract.h"

#include <string>
#include <string_view>

namespace components {

class TForm;

class NativeApplication {
public:
    NativeApplication(int argc, char** argv);

    // The page shows no icon of the program's.
    void SetIcon(std::string_view, std::string_view) {}

    // The error box's answer: Cancel (false) ends the program with exit code 0.
    void error_box_answered(bool ok);

    void initialize() {}
    static std::string program_title();
    // Never returns: the page's event loop runs the program from here on.
    [[noreturn]] int run_event_loop(TForm& main_form);
    // Ends the program: its window goes, the page says that it has ended.
    [[noreturn]] void quit_event_loop();
    // Shows the box, with the error icon, OK (focused, the default) and Cancel; Esc and its close
    // button give Cancel. Answers OK to the caller, for nothing may wait for the user on the page:
    // the box is modal, so nothing else of the program runs until it has been answered.
    bool ask_error_box(TForm* main_form, const std::string& title, const std::string& text);
    void close_error_box() {}
    void show_start_failure(const std::string& title, const std::string& text);
};

static_assert(native_application_contract<NativeApplication>);

} // namespace components
