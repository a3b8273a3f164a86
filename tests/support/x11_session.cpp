/*
 * Drives a real X server through Xlib and the XTest extension, so that tests can treat a program's
 * window as a user would. A constructor either starts a private Xvfb or takes the name of a
 * running server, and both end in connect(), which opens the one display connection that the other
 * methods share. When that fails the connection stays null, so running() has to be checked before
 * anything else is called. A test then usually goes from find_window() to a window number, which
 * it hands to the methods for focus, keys, clicks, geometry and pixels. Input requests are
 * synchronised with the server before they return, but only answers() shows that the program
 * itself has caught up.
 */
#include "x11_session.h"

#include <QFile>
#include <QProcessEnvironment>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <algorithm>
#include <poll.h>
#include <utility>

namespace testing_support {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// How long the server and the program may take for anything a test does not time itself: far
// beyond what a loaded two-core machine needs, so that only a real fault runs into it.
constexpr auto patience = 60s;

// A window that went away between finding and using it is no reason to end the test process.
int ignore_errors(Display*, XErrorEvent*) {
    // Xlib's default handler ends the process on a protocol error. With this one a failed request
    // shows only in its return value, so callers that use a window which may have vanished must
    // check for 0 or null. The handler is set for the whole process, not for one connection.
    return 0;
}

// The result is at least 1, even after the deadline: Qt's wait functions and poll() take a
// negative timeout as "wait for ever". With 250 ms left it gives 250, and 40 ms past the deadline
// it gives 1, not -40.
int milliseconds_left(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 1));
}

// Reads the older WM_NAME first and turns to _NET_WM_NAME only when that gives no text. A window
// with neither yields an empty string, as does one that has just been destroyed.
QString title_of(Display* display, Window window) {
    char* name = nullptr;
    QString title;
    if (XFetchName(display, window, &name) != 0 && name != nullptr)
        title = QString::fromLocal8Bit(name);
    // XFetchName allocates the name, so it is released here whether or not it gave a usable title.
    if (name != nullptr)
        XFree(name);
    if (title.isEmpty()) {
        const Atom net_wm_name = XInternAtom(display, "_NET_WM_NAME", False);
        const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        // The length is counted in 32-bit units, so 1024 asks for up to 4096 bytes of title. For
        // UTF-8 text the returned count is in bytes, which is what fromUtf8 needs.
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

// Each failure here leaves display_ null rather than throwing, and the caller learns of it from
// running(). One deadline covers starting the server, reading its number and connecting, so the
// three together share the 60 seconds.
X11Session::X11Session(QSize screen, int depth) {
    XSetErrorHandler(&ignore_errors);
    const auto deadline = Clock::now() + patience;
    // With -displayfd the server picks a free display itself and writes its number once it
    // accepts connections: no guessing at free numbers, no waiting for it to come up.
    server_.setStandardErrorFile(QProcess::nullDevice());
    // The screen argument has the form width x height x depth: the default session asks for
    // 1024x768x24.
    const QString size = QString("%1x%2x%3").arg(screen.width()).arg(screen.height()).arg(depth);
    server_.start("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", size});
    if (!server_.waitForStarted(milliseconds_left(deadline)))
        return;
    QByteArray number;
    // The number may arrive in pieces, so only the line end shows that it is complete: "9"
    // followed by "9\n" must become display 99, not 9. The loop also ends when the server exits or
    // the time runs out, and then no newline is there and no connection is tried.
    while (!number.contains('\n') && server_.waitForReadyRead(milliseconds_left(deadline)))
        number += server_.readAllStandardOutput();
    if (number.contains('\n')) {
        // trimmed() drops the line end, so "99\n" becomes ":99", the form XOpenDisplay and the
        // DISPLAY variable take.
        name_ = ":" + QString::fromLatin1(number.trimmed());
        connect(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()));
    }
}

// server_ is never started on this path, so the destructor closes the connection but leaves the
// server running.
X11Session::X11Session(const QString& display, std::chrono::milliseconds wait)
    : name_(display) {
    XSetErrorHandler(&ignore_errors);
    connect(wait);
}

// Tries XOpenDisplay again until it succeeds or the wait ends, because a server may exist before
// it accepts clients. Both constructors depend on it to set display_.
void X11Session::connect(std::chrono::milliseconds wait) {
    eventually(
        [&] {
            display_ = XOpenDisplay(name_.toLocal8Bit().constData());
            return display_ != nullptr;
        },
        wait);
    // Answers to pings (see answers()) are sent to the root window, for the clients that watch
    // its structure or that of its children.
    if (display_ != nullptr)
        XSelectInput(display_, DefaultRootWindow(display_),
                     StructureNotifyMask | SubstructureNotifyMask);
}

// The order matters: the window manager is a client of the server and goes first, then this
// connection is closed, and the server ends last. Each process is asked to terminate and gets 30
// seconds before it is killed. The final waitForFinished() collects a killed process, so that no
// QProcess is destroyed while its program still runs.
X11Session::~X11Session() {
    if (window_manager_.state() != QProcess::NotRunning) {
        window_manager_.terminate();
        if (!window_manager_.waitForFinished(30000))
            window_manager_.kill();
        window_manager_.waitForFinished();
    }
    if (display_ != nullptr)
        XCloseDisplay(display_);
    if (server_.state() != QProcess::NotRunning) {
        server_.terminate();
        if (!server_.waitForFinished(30000))
            server_.kill();
        server_.waitForFinished();
    }
}

// Selecting events on the root window fills the queue with notices that nobody reads, so they are
// dropped here. XPending is asked before each read because XNextEvent blocks on an empty queue.
void X11Session::discard_pending_events() {
    XEvent event;
    while (XPending(display_) > 0)
        XNextEvent(display_, &event);
}

bool X11Session::has_window_manager(std::chrono::milliseconds wait) {
    // A window manager that follows the desktop conventions names its own check window on the
    // root window once it manages the screen.
    const Atom check = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", False);
    // Asks for one item of type WINDOW. A missing property also counts as Success but returns no
    // items, hence the test of count.
    return eventually(
        [&] {
            Atom type = 0;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            const bool named =
                XGetWindowProperty(display_, DefaultRootWindow(display_), check, 0, 1, False,
                                   XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
                count == 1;
            if (data != nullptr)
                XFree(data);
            return named;
        },
        wait);
}

// Needs a working connection, and returns false at once without one. It also gives up at once when
// Openbox cannot be started or never names its check window; only a manager that is up but does
// not frame new windows is started again, up to three times in all.
bool X11Session::start_window_manager() {
    if (!running())
        return false;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The variable is set in a copy of the environment, so the child sees this session's display
    // while the test process keeps its own.
    environment.insert("DISPLAY", name_);
    window_manager_.setProcessEnvironment(environment);
    window_manager_.setStandardOutputFile(QProcess::nullDevice());
    window_manager_.setStandardErrorFile(QProcess::nullDevice());
    QStringList options = {"--sm-disable"};
    if (QFile::exists("/etc/xdg/openbox/rc.xml"))
        options << "--config-file"
                << "/etc/xdg/openbox/rc.xml";
    // Now and then, started as an ordinary user in a minimal root, Openbox names its check
    // window but never frames a window mapped after it: such a start is ended and made again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        window_manager_.start("openbox", options);
        if (!window_manager_.waitForStarted(static_cast<int>(
                std::chrono::duration_cast<std::chrono::milliseconds>(patience).count())) ||
            !has_window_manager(patience))
            return false;
        if (manages_new_windows())
            return true;
        // The failed manager must be gone before the next round, since QProcess cannot start a
        // program while its last one is still running, and two managers cannot hold the same
        // screen.
        window_manager_.kill();
        window_manager_.waitForFinished();
    }
    return false;
}

// Maps a 1x1 window and watches its parent. It is created as a child of the root, so any other
// parent means that the window manager has put it into a frame.
bool X11Session::manages_new_windows() {
    // The window manager names its check window before it has finished starting; a window mapped
    // in between may be left unmapped and unmanaged. Once a window of the test's own is framed,
    // the manager takes new windows as a desktop's does.
    const Window root = DefaultRootWindow(display_);
    const Window probe = XCreateSimpleWindow(display_, root, 0, 0, 1, 1, 0, 0, 0);
    XMapWindow(display_, probe);
    const bool framed = eventually(
        [&] {
            Window probe_root = 0, parent = 0, *children = nullptr;
            unsigned int count = 0;
            if (XQueryTree(display_, probe, &probe_root, &parent, &children, &count) == 0)
                return false;
            if (children != nullptr)
                XFree(children);
            // A failed query returned earlier, so the parent compared here is one the server
            // reported, not the initial 0.
            return parent != root;
        },
        std::chrono::seconds(5));
    // The probe is removed on success and failure alike, and the sync makes the server process
    // that before a caller looks at the screen's windows.
    XDestroyWindow(display_, probe);
    XSync(display_, False);
    return framed;
}

// Searches two levels below the root on each try. Without a window manager the program's window is
// a child of the root; with one it is a child of its frame. The number returned is the program's
// own window in both cases, and frame() gives the surrounding one.
unsigned long X11Session::find_window(const QString& title, std::chrono::milliseconds wait) {
    unsigned long found = 0;
    eventually(
        [&] {
            XSync(display_, False);
            discard_pending_events();
            // The root's children, and theirs: a window manager's frames hold the programs'
            // windows.
            for (const Window top : children_of(DefaultRootWindow(display_))) {
                std::vector<Window> candidates = children_of(top);
                // The top-level window itself is put in front of its children, so that an unframed
                // window is tested too.
                candidates.insert(candidates.begin(), top);
                for (const Window window : candidates)
                    if (shown(window) && title_of(display_, window) == title) {
                        found = window;
                        return true;
                    }
            }
            return false;
        },
        wait);
    return found;
}

// Gives the direct children only, and an empty list when the window has gone. The array belongs to
// Xlib's allocator, so it is copied before it is freed.
std::vector<unsigned long> X11Session::children_of(unsigned long window) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<unsigned long> result;
    if (XQueryTree(display_, window, &root, &parent, &children, &count)) {
        result.assign(children, children + count);
        XFree(children);
    }
    return result;
}

// Translates the window's own origin to root coordinates. The x and y among a window's attributes
// would not do, as they are relative to its parent, which may be a frame.
QPoint X11Session::position(unsigned long window) {
    int x = 0, y = 0;
    Window child = 0;
    XSync(display_, False);
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    return {x, y};
}

// The size leaves out borders and the window manager's decoration. A window that no longer exists
// gives an empty rectangle.
QRect X11Session::geometry(unsigned long window) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display_, window, &attributes) == 0)
        return {};
    return {position(window), QSize(attributes.width, attributes.height)};
}

// Climbs from parent to parent until the next step would be the root. For a program window inside
// a frame the first pass moves to the frame, and the second finds the root above it and returns
// the frame's geometry. An unframed window is returned on the first pass.
QRect X11Session::frame(unsigned long window) {
    // The frame is the root's child that holds the window.
    for (;;) {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display_, window, &root, &parent, &children, &count))
            return {};
        if (children != nullptr)
            XFree(children);
        // The root window has no parent and reports 0, so the loop also ends when it is given the
        // root itself.
        if (parent == root || parent == 0)
            return geometry(window);
        window = parent;
    }
}

// IsViewable requires every ancestor to be mapped as well, so a window inside an unmapped frame
// counts as not shown. A destroyed window fails the attribute query and is not shown either.
bool X11Session::shown(unsigned long window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display_, window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

bool X11Session::wait_until_gone(unsigned long window, std::chrono::milliseconds wait) {
    return eventually([&] { return !shown(window); }, wait);
}

// Sends a ping and looks for its echo, which the program sends to the root window with the same
// data. That is why connect() has to select events there. Other events read on the way are thrown
// away.
bool X11Session::answers(unsigned long window, std::chrono::milliseconds wait) {
    const Atom protocols = XInternAtom(display_, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(display_, "_NET_WM_PING", False);
    // Each ping carries a new number, so a late answer to an earlier ping that timed out is not
    // taken for the answer to this one.
    const long stamp = ++last_ping_;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(ping);
    event.xclient.data.l[1] = stamp;
    event.xclient.data.l[2] = static_cast<long>(window);
    XSendEvent(display_, window, False, NoEventMask, &event);
    XFlush(display_);

    const auto deadline = Clock::now() + wait;
    for (;;) {
        // Xlib may already hold events it has read from the socket, and poll() would not report
        // those. The queue is therefore emptied before each wait, and at least once even when the
        // wait given is zero or negative.
        while (XPending(display_) > 0) {
            XNextEvent(display_, &event);
            const XClientMessageEvent& reply = event.xclient;
            if (event.type == ClientMessage && reply.message_type == protocols &&
                reply.data.l[0] == static_cast<long>(ping) && reply.data.l[1] == stamp &&
                reply.data.l[2] == static_cast<long>(window))
                return true;
        }
        if (Clock::now() >= deadline)
            return false;
        pollfd connection{ConnectionNumber(display_), POLLIN, 0};
        // Sleeps until the connection has data, for 100 ms at most before the queue and the
        // deadline are looked at again.
        poll(&connection, 1, std::min(milliseconds_left(deadline), 100));
    }
}

// The server refuses the focus to a window that is not viewable, and a window manager may move it
// elsewhere, so the request is repeated until the server reports this window as the focus. The
// ping that follows gets only what is left of the same deadline.
bool X11Session::focus(unsigned long window) {
    const auto deadline = Clock::now() + patience;
    const bool focused = eventually(
        [&] {
            XSetInputFocus(display_, window, RevertToParent, CurrentTime);
            Window now = 0;
            int revert = 0;
            XGetInputFocus(display_, &now, &revert);
            return now == window;
        },
        patience);
    // The program has seen the focus arrive before any key that follows.
    return focused && answers(window, std::chrono::duration_cast<std::chrono::milliseconds>(
                                          deadline - Clock::now()));
}

// Sends the key down and up to whichever window has the focus, so focus() comes first. No modifier
// is added: a keysym that needs Shift would arrive as the key's unshifted symbol.
void X11Session::press(unsigned long keysym) {
    const KeyCode code = XKeysymToKeycode(display_, keysym);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    XSync(display_, False);
}

// Shift is held down around the whole key press and released afterwards, or it would also alter
// the keys that follow.
void X11Session::press_with_shift(unsigned long keysym) {
    const KeyCode shift = XKeysymToKeycode(display_, XK_Shift_L);
    XTestFakeKeyEvent(display_, shift, True, CurrentTime);
    press(keysym);
    XTestFakeKeyEvent(display_, shift, False, CurrentTime);
    XSync(display_, False);
}

// The keysyms for 0 to 9 are consecutive, so '7' gives XK_0 + 7, which is XK_7. Other characters
// would land on unrelated keysyms.
void X11Session::type(const char* digits) {
    for (; *digits != 0; ++digits)
        press(XK_0 + static_cast<unsigned long>(*digits - '0'));
}

// The point is relative to the window, while XTest moves the pointer in screen coordinates: point
// (5, 5) of a window at (100, 50) is clicked at (105, 55). Whatever window lies on top there
// receives the click. The -1 keeps the pointer on its current screen.
void X11Session::click(unsigned long window, QPoint point) {
    const QPoint on_screen = position(window) + point;
    XTestFakeMotionEvent(display_, -1, on_screen.x(), on_screen.y(), CurrentTime);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XSync(display_, False);
}

// This is a request, not a forced end: the program decides what to do with it, and the call
// returns without waiting for that. Use wait_until_gone() or wait for the process to see the
// outcome.
void X11Session::close(unsigned long window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window, False, NoEventMask, &event);
    XSync(display_, False);
}

std::vector<std::uint32_t> X11Session::pixels(unsigned long window, int x, int y, int width,
                                              int height) {
    // The server refuses a rectangle that reaches outside the window or a window that is not
    // viewable; the image is then null and the result empty.
    XImage* image = XGetImage(display_, window, x, y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    std::vector<std::uint32_t> result;
    if (image == nullptr)
        return result;
    // Only images with eight bits each for red, green and blue in this order are converted. Any
    // other layout gives an empty result rather than wrong colours.
    if (image->red_mask == 0xFF0000 && image->green_mask == 0xFF00 && image->blue_mask == 0xFF) {
        result.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        // XGetPixel takes the column before the row. The mask removes what lies above the 24
        // colour bits, so 0xFF336699 becomes 0x336699.
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
                result.push_back(static_cast<std::uint32_t>(XGetPixel(image, column, row)) &
                                 0xFFFFFFu);
    }
    XDestroyImage(image);
    return result;
}

std::vector<X11Session::Icon> X11Session::icons(unsigned long window) {
    const Atom net_wm_icon = XInternAtom(display_, "_NET_WM_ICON", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<Icon> result;
    // The length is in 32-bit units, so up to 1048576 items are read in one request.
    if (XGetWindowProperty(display_, window, net_wm_icon, 0, 1 << 20, False, XA_CARDINAL, &type,
                           &format, &count, &after, &data) != Success ||
        data == nullptr)
        return result;
    // Xlib hands 32-bit items over as longs: width, height, then the pixels, icon after icon.
    const auto* items = reinterpret_cast<const unsigned long*>(data);
    // A 16x16 icon takes 2 + 256 items, so one that starts at 0 has its pixels from 2 and the next
    // icon starts at 258. The condition makes sure that both width and height are there before
    // they are read.
    for (unsigned long at = 0; at + 2 <= count;) {
        Icon icon;
        icon.width = static_cast<int>(items[at]);
        icon.height = static_cast<int>(items[at + 1]);
        const unsigned long size = items[at] * items[at + 1];
        at += 2;
        // An icon that claims more pixels than remain is dropped together with anything after it;
        // the icons already read are kept.
        if (size > count - at)
            break;
        // A long may be 64 bits wide, while only the low 32 bits carry the pixel.
        for (unsigned long i = 0; i < size; ++i)
            icon.pixels.push_back(static_cast<std::uint32_t>(items[at + i] & 0xFFFFFFFFu));
        at += size;
        result.push_back(std::move(icon));
    }
    XFree(data);
    return result;
}

} // namespace testing_support
