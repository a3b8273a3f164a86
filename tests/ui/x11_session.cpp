/*
 * Starts an Xvfb server on a free display number, keeps one Xlib connection to it, and drives a
 * program's window through that connection. The constructor sets up both; if it fails, display_
 * stays null, so running() has to be checked before anything else is called. A test then looks up
 * the window by title, gives it the focus and sends keys, which go to whichever window has the
 * focus. Requests are flushed with XSync, and fixed pauses give the program time to react.
 */
#include "x11_session.h"

#include <QFileInfo>
#include <QThread>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <unistd.h>
#include <vector>

namespace testing_support {
namespace {

// A window that went away between finding and using it is no reason to end the test process.
int ignore_errors(Display*, XErrorEvent*) {
    return 0;
}

// Tries WM_NAME first and falls back to the UTF-8 _NET_WM_NAME when that is missing or empty. The
// result is empty if neither is set.
QString title_of(Display* display, Window window) {
    char* name = nullptr;
    QString title;
    if (XFetchName(display, window, &name) != 0 && name != nullptr)
        title = QString::fromLocal8Bit(name);
    if (name != nullptr)
        XFree(name);
    if (title.isEmpty()) {
        const Atom net_wm_name = XInternAtom(display, "_NET_WM_NAME", False);
        const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        // The length 1024 counts 32-bit units, so up to 4096 bytes of title are read.
        if (XGetWindowProperty(display, window, net_wm_name, 0, 1024, False, utf8, &type, &format,
                               &count, &after, &data) == Success &&
            data != nullptr) {
            title = QString::fromUtf8(reinterpret_cast<char*>(data), static_cast<int>(count));
            XFree(data);
        }
    }
    return title;
}

} // namespace

X11Session::X11Session() {
    // The handler applies to the whole process, not just this connection.
    XSetErrorHandler(&ignore_errors);
    // Starting from the process id spreads parallel test runs over different displays: process
    // 1234 begins at 90 + 34 = 124 and counts up to 199.
    for (int number = 90 + getpid() % 50; number < 200; ++number) {
        if (QFileInfo::exists(QString("/tmp/.X11-unix/X%1").arg(number)) ||
            QFileInfo::exists(QString("/tmp/.X%1-lock").arg(number)))
            continue;
        name_ = QString(":%1").arg(number);
        server_.start("Xvfb", {name_, "-nolisten", "tcp", "-screen", "0", "1024x768x24"});
        if (!server_.waitForStarted(5000))
            return;
        // Allows about 5 seconds (100 tries, 50 ms apart) for the server to accept connections.
        for (int attempt = 0; attempt < 100 && display_ == nullptr; ++attempt) {
            QThread::msleep(50);
            if (server_.state() != QProcess::Running)
                break;
            display_ = XOpenDisplay(name_.toLocal8Bit().constData());
        }
        if (display_ != nullptr)
            return;
        // A QProcess can't be started again while it is running, so the server has to be gone
        // before the next number is tried.
        server_.kill();
        server_.waitForFinished();
    }
}

X11Session::~X11Session() {
    // Must come before the server stops: Xlib ends the process when it finds its connection
    // broken.
    if (display_ != nullptr)
        XCloseDisplay(display_);
    if (server_.state() != QProcess::NotRunning) {
        server_.terminate();
        if (!server_.waitForFinished(3000))
            server_.kill();
        server_.waitForFinished();
    }
}

// Looks at direct children of the root only. The loop tests the deadline last, so even a zero wait
// gets one look.
unsigned long X11Session::find_window(const QString& title, std::chrono::milliseconds wait) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    do {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        XSync(display_, False);
        if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) {
            std::vector<Window> windows(children, children + count);
            XFree(children);
            for (const Window window : windows) {
                XWindowAttributes attributes{};
                if (XGetWindowAttributes(display_, window, &attributes) &&
                    attributes.map_state == IsViewable && title_of(display_, window) == title)
                    return window;
            }
        }
        QThread::msleep(50);
    } while (std::chrono::steady_clock::now() < deadline);
    return 0;
}

QPoint X11Session::position(unsigned long window) {
    int x = 0, y = 0;
    Window child = 0;
    XSync(display_, False);
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    return {x, y};
}

void X11Session::focus(unsigned long window) {
    XSetInputFocus(display_, window, RevertToParent, CurrentTime);
    XSync(display_, False);
    QThread::msleep(200);
}

// Pressing and releasing takes at least 100 ms per key, so type("1000") needs about 0.4 s.
void X11Session::press(unsigned long keysym) {
    const KeyCode code = XKeysymToKeycode(display_, keysym);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    XSync(display_, False);
    QThread::msleep(100);
}

void X11Session::press_with_shift(unsigned long keysym) {
    const KeyCode shift = XKeysymToKeycode(display_, XK_Shift_L);
    XTestFakeKeyEvent(display_, shift, True, CurrentTime);
    press(keysym);
    XTestFakeKeyEvent(display_, shift, False, CurrentTime);
    XSync(display_, False);
}

void X11Session::type(const char* digits) {
    // The digit keysyms are consecutive: '7' gives XK_0 + 7.
    for (; *digits != 0; ++digits)
        press(XK_0 + static_cast<unsigned long>(*digits - '0'));
}

void X11Session::close(unsigned long window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // Only asks the program to close; it returns without waiting for the window to go.
    XSendEvent(display_, window, False, NoEventMask, &event);
    XSync(display_, False);
}

} // namespace testing_support
