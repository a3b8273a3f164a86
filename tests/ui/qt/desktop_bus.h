// A private D-Bus session bus, as a desktop session has, with the accessibility bus it activates;
// and a button pressed through that bus, as a screen reader's user presses it, with no keyboard.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <chrono>

namespace testing_support {

class DesktopBus {
public:
    // Starts the bus with this environment; running() says whether it did.
    explicit DesktopBus(const QProcessEnvironment& environment);
    ~DesktopBus();
    DesktopBus(const DesktopBus&) = delete;
    DesktopBus& operator=(const DesktopBus&) = delete;

    bool running() const { return !address_.isEmpty(); }
    QString address() const { return address_; }

    // Presses, through the accessibility bus, the push button of this name in the application of
    // this name; false when none appears in time.
    bool press(const QString& application, const QString& button, std::chrono::milliseconds wait);

private:
    QProcess daemon_;
    QString address_;
};

} // namespace testing_support
