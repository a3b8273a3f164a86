#include "application.h"

#include "form_reader.h"

#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <cstdio>

namespace components {
namespace {

TApplication* the_application = nullptr;

} // namespace

TApplication& Application() {
    return *the_application;
}

TApplication::TApplication(int& argc, char** argv)
    : qt_(argc, argv) {
    the_application = this;
}

TApplication::~TApplication() {
    forms_.clear();
    the_application = nullptr;
}

void TApplication::Initialize() {
    QApplication::setQuitOnLastWindowClosed(true);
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
        QMessageBox::critical(nullptr, Title(), QString::fromUtf8(error.what()));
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

QString TApplication::error_box_text(std::string_view message) {
    QString text = qt_text(message);
    if (!text.isEmpty() && !text.endsWith('.'))
        text += '.';
    return text +
           "\r\rPress OK to ignore and risk data corruption.\rPress Cancel to kill the program.";
}

void TApplication::HandleException(std::string_view message) {
    if (terminated_)
        return;
    QMessageBox box(QMessageBox::Critical, Title(), error_box_text(message),
                    QMessageBox::Ok | QMessageBox::Cancel, MainForm());
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Cancel);
    if (box.exec() == QMessageBox::Ok)
        return;
    terminated_ = true;
    QCoreApplication::exit(0);
}

} // namespace components
