#include "application.h"

#include "default_font.h"
#include "form_reader.h"

#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <cstdio>
#include <string>

namespace components {
namespace {

TApplication* the_application = nullptr;

// Qt's name for the program when it was started without one.
std::array<char, 15> fallback_name = {"monte-carlo-pi"};

std::string program_name(const char* path) {
    return QFileInfo(QString::fromLocal8Bit(path)).completeBaseName().toStdString();
}

} // namespace

TApplication& Application() {
    return *the_application;
}

TApplication::TApplication(int argc, char** argv)
    : start_up_(program_name(argc > 0 && argv[0] != nullptr ? argv[0] : ""))
    , qt_argv_{argc > 0 && argv[0] != nullptr ? argv[0] : fallback_name.data(), nullptr}
    , qt_(qt_argc_, qt_argv_.data()) {
    start_up_.started();
    the_application = this;
}

TApplication::~TApplication() {
    delete error_box_; // when it has no window to go with
    forms_.clear();
    the_application = nullptr;
}

void TApplication::Initialize() {
    QApplication::setQuitOnLastWindowClosed(true);
    QApplication::setFont(default_font());
}

void TApplication::SetIcon(const QString& resource, const QString& desktop_entry) {
    QApplication::setWindowIcon(QIcon(resource));
    QGuiApplication::setDesktopFileName(desktop_entry);
}

bool TApplication::load(TForm& form) {
    try {
        read_form_resource(form);
        return true;
    } catch (const LayoutError& error) {
        // The program cannot start without its window: say why and end.
        std::fprintf(stderr, "%s: %s\n", Title().toLocal8Bit().constData(), error.what());
        QMessageBox box(QMessageBox::Critical, Title(), QString::fromUtf8(error.what()));
        box.setTextFormat(Qt::PlainText);
        box.exec();
        terminated_ = true;
        exit_code_ = 1;
        return false;
    }
}

int TApplication::Run() {
    if (terminated_ || forms_.empty())
        return exit_code_;
    forms_.front()->show();
    return QApplication::exec();
}

QString TApplication::Title() {
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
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
    if (error_box_ == nullptr)
        error_box_ = new ErrorBox(MainForm());
    if (error_box_->ask(Title(), shown_error_text(message, quoted)))
        return;
    terminated_ = true;
    QCoreApplication::exit(0);
}

} // namespace components
