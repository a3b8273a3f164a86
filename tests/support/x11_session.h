// A private X server (Xvfb), or one already running, and the few things a person does to a real
// window: find it by its title, give it the keyboard, press keys, look at its pixels, and close it
// from the title bar's close box. Nothing here sleeps for a fixed time to let the program catch
// up: every wait is for something the server or the program shows, up to a deadline.
#pragma once

#include "eventually.h"

#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QString>
#include <chrono>
#include <cstdint>
#include <vector>

using XDisplay = struct _XDisplay;

namespace testing_support {

class X11Session {
public:
    // Starts a private Xvfb with a screen of this size and colour depth (bits per pixel) and
    // connects to it.
    explicit X11Session(QSize screen = {1024, 768}, int depth = 24);
    // Connects to the running server `display` (":99"), trying until it accepts or `wait` ends.
    X11Session(const QString& display, std::chrono::milliseconds wait);
    ~X11Session();
    X11Session(const X11Session&) = delete;
    X11Session& operator=(const X11Session&) = delete;

    bool running() const { return display_ != nullptr; }
    QString display_name() const { return name_; }

    // Whether a window manager has taken charge of the screen, waiting for it up to `wait`.
    bool has_window_manager(std::chrono::milliseconds wait);
    // Starts Openbox with its packaged settings, none of a user's own, on this server; true once
    // it has taken charge of the screen. It ends with the session.
    bool start_window_manager();
    // Whether the window manager frames a window mapped now (it has finished starting).
    bool manages_new_windows();

    // A mapped top-level window with this title, or 0 when none appears in time; also one that a
    // window manager has put into a frame of its own.
    unsigned long find_window(const QString& title, std::chrono::milliseconds wait);
    // Where the window's top-left corner is on the screen.
    QPoint position(unsigned long window);
    // The window's place and size on the screen.
    QRect geometry(unsigned long window);
    // The place and size on the screen of the window manager's frame around the window (the
    // window itself where it has none).
    QRect frame(unsigned long window);
    // Whether the window is still there and mapped.
    bool shown(unsigned long window);
    // Waits until the window is unmapped or destroyed; false when it is still shown at the end.
    bool wait_until_gone(unsigned long window, std::chrono::milliseconds wait);
    // The positive sign that the program owning the window has handled every event sent to it
    // before this call: it answers a window manager's ping (_NET_WM_PING), which it reads after
    // them. Any window the program mapped by then is mapped on the server too. False when no
    // answer comes in time.
    bool answers(unsigned long window, std::chrono::milliseconds wait);

    // Gives the window the keyboard; true once the server has moved the focus there and the
    // program has seen it arrive.
    bool focus(unsigned long window);
    void press(unsigned long keysym);
    void press_with_shift(unsigned long keysym);
    void type(const char* digits); // digits only
    // A click of the left mouse button at this point of the window.
    void click(unsigned long window, QPoint point);
    // What the window manager sends when the close box is clicked.
    void close(unsigned long window);

    // The window's pixels in the given rectangle of its client area, row by row, as 0xRRGGBB;
    // empty when the window cannot be read.
    std::vector<std::uint32_t> pixels(unsigned long window, int x, int y, int width, int height);

    // The icons the window hands the window manager (_NET_WM_ICON), each row by row as
    // 0xAARRGGBB.
    struct Icon {
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> pixels;
    };
    std::vector<Icon> icons(unsigned long window);

private:
    void connect(std::chrono::milliseconds wait);
    void discard_pending_events();
    std::vector<unsigned long> children_of(unsigned long window);

    QProcess server_;
    QProcess window_manager_;
    QString name_;
    XDisplay* display_ = nullptr;
    long last_ping_ = 0;
};

} // namespace testing_support
