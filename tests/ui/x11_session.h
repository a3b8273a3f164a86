// A private X server (Xvfb) and the few things a person does to a real window: find it by its
// title, give it the keyboard, press keys, and close it from the title bar's close box.
#pragma once

#include <QPoint>
#include <QProcess>
#include <QString>
#include <chrono>
#include <cstdint>

using XDisplay = struct _XDisplay;

namespace testing_support {

class X11Session {
public:
    X11Session();
    ~X11Session();
    X11Session(const X11Session&) = delete;
    X11Session& operator=(const X11Session&) = delete;

    bool running() const { return display_ != nullptr; }
    QString display_name() const { return name_; }

    // A mapped top-level window with this title, or 0 when none appears in time.
    unsigned long find_window(const QString& title, std::chrono::milliseconds wait);
    // Where the window's top-left corner is on the screen.
    QPoint position(unsigned long window);
    void focus(unsigned long window);
    void press(unsigned long keysym);
    void press_with_shift(unsigned long keysym);
    void type(const char* digits); // digits only
    // What the window manager sends when the close box is clicked.
    void close(unsigned long window);

private:
    QProcess server_;
    QString name_;
    XDisplay* display_ = nullptr;
};

} // namespace testing_support
