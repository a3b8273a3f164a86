// The application object: creates the main window from its stored layout, runs the event loop,
// and reports every error that leaves an event handler in the standard error box.
#pragma once

#include "estimation/errors.h"
#include "form.h"
#include "native_application.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace components {

class TApplication : public NativeApplication {
public:
    // The program reads no arguments. Without a usable display the program ends here with one
    // line on stderr and exit code 1.
    TApplication(int argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    void Initialize() { initialize(); }

    // Creates a form of class Form from the layout resource named by its class name in capitals
    // (TForm1: "TFORM1"); the first form created is the main window.
    template <class Form>
    void CreateForm(Form*& reference) {
        auto form = std::make_unique<Form>();
        if (load(*form)) {
            reference = form.get();
            forms_.push_back(std::move(form));
        }
    }

    // Shows the main window and runs the event loop until it is closed; the exit code.
    int Run();

    // The standard error box for an error that left an event handler: OK carries on, Cancel
    // ends the program normally. After Cancel no further box is shown.
    void HandleException(const estimation::Exception& error);
    void HandleException(std::string_view message);
    bool Terminated() const { return terminated_; }

    TForm* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }
    // The executable's file name without directory and extension.
    static std::string Title() { return program_title(); }

private:
    bool load(TForm& form);
    void report(std::string_view message, std::optional<estimation::QuotedText> quoted);

    std::vector<std::unique_ptr<TForm>> forms_;
    bool terminated_ = false;
    int exit_code_ = 0;
};

// The one application object, while it exists.
TApplication& Application();

} // namespace components
