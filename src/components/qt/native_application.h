// The application object's Qt side: QApplication, started with the program's name alone (so none
// of Qt's own options apply; its environment variables do), and the Qt error box.
#pragma once

#include "error_box.h"
#include "native_contract.h"
#include "start_up_checks.h"
#include "start_up_messages.h"
#include "window_system.h"

#include <QApplication>
#include <QPointer>
#include <array>
#include <string>
#include <string_view>

namespace components {

class TForm;

class NativeApplication {
public:
    NativeApplication(int argc, char** argv);

    // The program's icon (a resource) for its windows, and the desktop entry it belongs to.
    void SetIcon(std::string_view resource, std::string_view desktop_entry);
    void initialize();
    static std::string program_title();
    int run_event_loop(TForm& main_form);
    void quit_event_loop();
    // One box for every error, made when the first is shown: true for OK.
    bool ask_error_box(TForm* main_form, const std::string& title, const std::string& text);
    void close_error_box();
    void show_start_failure(const std::string& title, const std::string& text);

private:
    std::string program_; // the name its messages begin with
    OpenFileRoom open_file_room_;
    MemoryRoom memory_room_;
    StartUpMessages start_up_;
    WindowSystemChoice window_system_; // before Qt starts
    int qt_argc_ = 1;
    std::array<char*, 2> qt_argv_;
    QApplication qt_;
    QPointer<ErrorBox> error_box_;
};

static_assert(native_application_contract<NativeApplication>);

} // namespace components
