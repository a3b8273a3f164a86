/*
 * Keeps the forms and the pointer behind Application(), and turns errors into message boxes. A
 * form whose layout fails to load marks the application terminated with exit code 1, so Run()
 * returns at once without an event loop. Errors from handlers all pass through report(), where a
 * refused box ends the loop.
 */
#include "application.h"

#include "form_reader.h"
#include "text/error_text.h"

#include <cstdio>

namespace components {
namespace {

TApplication* the_application = nullptr;

} // namespace

TApplication& Application() {
    return *the_application;
}

TApplication::TApplication(int argc, char** argv)
    : NativeApplication(argc, argv) {
    the_application = this;
}

TApplication::~TApplication() {
    close_error_box(); // when it has no window to go with
    // The forms go while the pointer is still set, so that code run by their destruction can still
    // call Application().
    forms_.clear();
    the_application = nullptr;
}

bool TApplication::load(TForm& form) {
    try {
        read_form_resource(form);
        return true;
    } catch (const LayoutError& error) {
        // The program cannot start without its window: say why and end.
        std::fprintf(stderr, "%s: %s\n", Title().c_str(), error.what());
        show_start_failure(Title(), error.what());
        terminated_ = true;
        exit_code_ = 1;
        return false;
    }
}

int TApplication::Run() {
    if (terminated_ || forms_.empty())
        return exit_code_;
    return run_event_loop(*forms_.front());
}

void TApplication::HandleException(const estimation::Exception& error) {
    report(error.Message(), error.quoted());
}

void TApplication::HandleException(std::string_view message) {
    report(message, std::nullopt);
}

void TApplication::report(std::string_view message, std::optional<estimation::QuotedText> quoted) {
    if (terminated_)
        return;
    if (ask_error_box(MainForm(), Title(), error_text(message, quoted)))
        return;
    // Set before the loop is told to quit, so that an error raised meanwhile shows no further box.
    terminated_ = true;
    quit_event_loop();
}

} // namespace components
