#include "native_application.h"

#include "default_font.h"
#include "form.h"
#include "program_name.h"

#include <QIcon>
#include <QMessageBox>

namespace components {

NativeApplication::NativeApplication(int argc, char** argv)
    : program_(program_name(argc > 0 && argv[0] != nullptr ? argv[0] : ""))
    , open_file_room_(program_)
    , memory_room_(program_)
    , start_up_(program_)
    , qt_argv_{argc > 0 && argv[0] != nullptr ? argv[0] : program_.data(), nullptr}
    , qt_(qt_argc_, qt_argv_.data()) {
    // What Qt said as it started (Qt 6.8 notes a locale that is not UTF-8 in four lines) is held
    // back until the screen is known to be drawable, so that one it cannot draw on ends the
    // program with the one line alone.
    if (const std::string why = why_the_screen_cannot_be_drawn_on(); !why.empty())
        start_up_.cannot_open_the_window(why);
    start_up_.started();
}

void NativeApplication::initialize() {
    QApplication::setQuitOnLastWindowClosed(true);
    QApplication::setFont(default_font());
}

void NativeApplication::SetIcon(std::string_view resource, std::string_view desktop_entry) {
    QApplication::setWindowIcon(QIcon(qt_text(resource)));
    QGuiApplication::setDesktopFileName(qt_text(desktop_entry));
}

std::string NativeApplication::program_title() {
    return program_name(QCoreApplication::applicationFilePath().toStdString());
}

int NativeApplication::run_event_loop(TForm& main_form) {
    main_form.show();
    return QApplication::exec();
}

void NativeApplication::quit_event_loop() {
    QCoreApplication::exit(0);
}

bool NativeApplication::ask_error_box(TForm* main_form, const std::string& title,
                                      const std::string& text) {
    if (error_box_ == nullptr)
        error_box_ = new ErrorBox(main_form);
    return error_box_->ask(qt_text(title), qt_text(text));
}

void NativeApplication::close_error_box() {
    // The QPointer turns null here, so a later ask_error_box makes a new box.
    delete error_box_;
}

void NativeApplication::show_start_failure(const std::string& title, const std::string& text) {
    QMessageBox box(QMessageBox::Critical, qt_text(title), qt_text(text));
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace components
