// A desktop for the Windows program under Wine: a private Xvfb with Openbox as its window
// manager, and a Wine prefix whose server, services and desktop run on that display for as long
// as this object lives. What a Windows window holds (its controls, their texts and places, the
// keyboard focus) cannot be read from X: win32_window_report.exe, run in the same prefix, reads it
// with the Windows API and prints it.
#pragma once

#include "../../support/x11_session.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <QString>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

struct ReportedWindow {
    std::string class_name;
    std::string text; // UTF-8
    QRect place;      // a window's client area on the screen; a child's place in its parent
    unsigned long style = 0;
    bool focused = false; // has the keyboard focus of its thread
    bool active = false;  // a top-level window: its thread's active window
};

struct WindowReport {
    bool found = false; // false: no such window, or it did not answer
    ReportedWindow window;
    std::vector<ReportedWindow> children; // in Z order
};

// The environment a Wine program of the tests runs in: the prefix, the X display ("" for none),
// Wine's own messages off, no offer to install .NET or the HTML engine, the further DLL overrides
// given, and the C.UTF-8 locale. Wine takes the user's locale from the environment (C.UTF-8 is its
// English (United States), whose decimal separator the tests read results with), and it names the
// prefix's files in the locale's encoding: in the C locale (a shell with no LANG, as env -i, cron
// or a new system gives) it cannot write a name such as the Start-menu entry's "π", and msiexec
// leaves that entry out without a word.
QProcessEnvironment wine_environment(const QString& prefix, const QString& display,
                                     const QString& more_overrides = {});

class WineDesktop {
public:
    // Starts the display, with a screen of this size, the window manager and the Wine server of
    // `prefix` (made on first use); `window_report` is the built win32_window_report.exe.
    WineDesktop(const QString& prefix, const QString& window_report, QSize screen = {1024, 768});
    ~WineDesktop();
    WineDesktop(const WineDesktop&) = delete;
    WineDesktop& operator=(const WineDesktop&) = delete;

    // Empty when the desktop is up, else what failed.
    QString failure() const { return failure_; }
    X11Session& x() { return *x_; }
    QSize screen() const { return screen_; }

    // The screen's dots per inch for the programs started from now on, as a user sets them
    // (LogPixels in HKEY_CURRENT_USER\Control Panel\Desktop), and the prefix's server, services
    // and desktop started anew on this display to take them; true when both succeeded. A new
    // desktop starts at the prefix's dots per inch, 96 unless set.
    bool set_dpi(int dpi);

    // Starts a Windows program on this desktop, its output discarded.
    void start(QProcess& process, const QString& program, const QStringList& arguments = {});
    // Starts a Windows program in this desktop's prefix but without a display, its standard error
    // kept, as when it is started from a console with no X.
    void start_without_display(QProcess& process, const QString& program);
    // What the top-level window with exactly this title holds now.
    WindowReport report(const QString& title);
    // Tells that window it now lies on a monitor of `dpi` dots per inch, as Windows does when it
    // moves there, but with no suggested place; true when it answered.
    bool tell_dpi_changed(const QString& title, int dpi);
    // Sets the text of that window's child_number-th child (in Z order) to `piece` `times` over,
    // at once, as a paste does; true when it took it.
    bool set_text(const QString& title, int child_number, const QString& piece, int times);

private:
    // Ends the prefix's server, if up, and starts it, its services and its desktop on this
    // display; empty when they started, else what failed.
    QString start_wine();
    bool run_wine_tool(const QString& tool, const QStringList& arguments,
                       std::chrono::milliseconds wait);

    QString prefix_;
    QString window_report_;
    QProcessEnvironment environment_;
    std::unique_ptr<X11Session> x_;
    bool wine_started_ = false;
    int dpi_ = 0; // the last set_dpi's; 0 before the first
    QString failure_;
    QSize screen_;
};

} // namespace testing_support
