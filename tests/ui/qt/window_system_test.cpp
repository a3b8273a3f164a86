// Which window system the real program's window goes to: X11 wherever an X server can be reached,
// the only one where the stored position binds, even beside a Wayland compositor; Wayland where
// none can; and always the one the user names in QT_QPA_PLATFORM. The compositor is a headless
// Weston; what the program asks of it is read from libwayland's protocol log (WAYLAND_DEBUG).
#include "../../support/eventually.h"
#include "../../support/stored_layout.h"
#include "../../support/x11_session.h"
#include "desktop_bus.h"
#include "window_texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <chrono>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using testing_support::DesktopBus;
using testing_support::X11Session;

// A headless Weston on a socket of its own.
class Weston {
public:
    // Leaves socket_ filled only once the socket file exists. The other ways out leave it empty or
    // clear it, and running() reads nothing else.
    Weston() {
        if (QStandardPaths::findExecutable("weston").isEmpty() || !runtime_.isValid())
            return;
        // Mode 0700, which the XDG rules ask of a runtime directory: it belongs to its user alone.
        QFile::setPermissions(runtime_.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // A bare name, which server and clients both look up in XDG_RUNTIME_DIR; process 4321 gets
        // monte-carlo-pi-test-4321.
        socket_ = QString("monte-carlo-pi-test-%1").arg(getpid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_RUNTIME_DIR", runtime_.path());
        environment.remove("DISPLAY");
        environment.remove("WAYLAND_DISPLAY");
        server_.setProcessEnvironment(environment);
        // Errors go into the same stream, so output() can tell why the server did not come up.
        server_.setProcessChannelMode(QProcess::MergedChannels);
        // No idle timeout puts the output to sleep during a long test, and no weston.ini of the
        // user changes the setup.
        server_.start("weston", {"--backend=headless-backend.so", "--socket=" + socket_,
                                 "--idle-time=0", "--no-config"});
        // waitForStarted is true at once when the server runs and false when it could not be
        // started. The 50 ms of waitForFinished are the pause between two looks for the socket,
        // about 5 s over 100 attempts; if it returns true the server has ended and more looks are
        // pointless.
        for (int attempt = 0; attempt < 100 && server_.waitForStarted(5000); ++attempt) {
            if (QFileInfo::exists(runtime_.filePath(socket_)))
                return;
            if (server_.waitForFinished(50))
                break;
        }
        // The server may still be running here without a socket; the empty name marks it as
        // unusable, and the destructor ends it.
        socket_.clear();
    }
    // Asks the server to end, kills it after 5 s, and waits either way, so that the QProcess is
    // not destroyed with a live child.
    ~Weston() {
        if (server_.state() != QProcess::NotRunning) {
            server_.terminate();
            if (!server_.waitForFinished(5000))
                server_.kill();
            server_.waitForFinished();
        }
    }
    Weston(const Weston&) = delete;
    Weston& operator=(const Weston&) = delete;

    bool running() const { return !socket_.isEmpty(); }
    QString socket() const { return socket_; }
    QString runtime_dir() const { return runtime_.path(); }
    // Takes what it returns: a second call gives only what the server has written since.
    QString output() { return QString::fromLocal8Bit(server_.readAll()); }

private:
    // Declared before server_ and so destroyed after it: the directory goes when the server no
    // longer uses it.
    QTemporaryDir runtime_;
    QString socket_;
    QProcess server_;
};

// An object of the interface in libwayland's protocol log, by its id (a pattern): interface@id
// up to libwayland 1.22 (Debian 12), interface#id from 1.23 (Debian 13).
QString wayland_object(const char* interface, const QString& id) {
    // Nothing here ends the id, so the caller's pattern has to go on with a dot or a bracket: 7
    // alone would also match the start of 71.
    return QString(interface) + "[@#]" + id;
}

// What start() puts into DISPLAY: nothing, the Xvfb server's name, or a display number where no
// server is expected.
enum class Display { none, reachable, unreachable };
enum class Expected { x11, wayland };

// One case: start() turns display and user_platform into environment variables, and the
// parameterized test branches on expected.
struct Setting {
    const char* what;
    Display display;
    const char* user_platform; // QT_QPA_PLATFORM, or nullptr
    Expected expected;
};

// The compositor and the X server are members, so each test gets its own pair, started before
// SetUp looks at them. The plain TEST_F below has no parameter, which is why start() is handed its
// Setting.
class WindowSystem : public ::testing::TestWithParam<Setting> {
protected:
    void SetUp() override {
        if (!weston.running())
            GTEST_SKIP() << "no headless Weston could be started: "
                         << weston.output().toStdString();
        if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                               "/platforms/libqwayland-generic.so"))
            GTEST_SKIP() << "Qt's Wayland platform plugin is not installed";
        if (!x.running())
            GTEST_SKIP() << "no X server (Xvfb) could be started";
    }
    // Where the window is on Wayland the tests leave the program running. It is ended here, while
    // the compositor and the X server it may be connected to still exist.
    void TearDown() override {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
    }

    void start(const Setting& setting,
               QProcessEnvironment environment = QProcessEnvironment::systemEnvironment()) {
        // Taken out first, then set again only as the case says: a value from the developer's own
        // session would otherwise decide where the window goes.
        environment.remove("QT_QPA_PLATFORM");
        environment.remove("DISPLAY");
        environment.insert("XDG_RUNTIME_DIR", weston.runtime_dir());
        // As in a Wayland desktop session, where Qt by itself prefers Wayland.
        environment.insert("XDG_SESSION_TYPE", "wayland");
        environment.insert("WAYLAND_DISPLAY", weston.socket());
        // libwayland writes this log to standard error, the stream wait_for_log() reads.
        environment.insert("WAYLAND_DEBUG", "client");
        if (setting.display == Display::reachable)
            environment.insert("DISPLAY", x.display_name());
        // Process 4321 gets :59321; the numbers run from 59000 to 59999, far above those X servers
        // usually take.
        if (setting.display == Display::unreachable)
            environment.insert("DISPLAY", ":" + QString::number(59000 + getpid() % 1000));
        if (setting.user_platform != nullptr)
            environment.insert("QT_QPA_PLATFORM", setting.user_platform);
        program.setProcessEnvironment(environment);
        program.start(MC_PROGRAM_PATH, {});
        ASSERT_TRUE(program.waitForStarted(5000));
    }

    // Reads the program's protocol log until `seen` finds in it what it looks for, up to `wait`
    // or until the program ends.
    template <typename Seen>
    bool wait_for_log(Seen seen, std::chrono::milliseconds wait) {
        bool found = false;
        testing_support::eventually(
            [&] {
                // Lets QProcess take in what has arrived without waiting; no event loop runs here
                // to do it.
                program.waitForReadyRead(0);
                // The log is kept from call to call, so a later search also finds lines read
                // during an earlier one.
                log += program.readAllStandardError();
                found = seen();
                // The end of the program stops the waiting but is no success: the result is still
                // what the last search found.
                return found || program.state() != QProcess::Running;
            },
            wait);
        return found;
    }

    // Whether the program has asked the compositor for a window titled Form1.
    bool wayland_window_made(std::chrono::milliseconds wait) {
        return wait_for_log([&] { return log.contains(".set_title(\"Form1\")"); }, wait);
    }

    Weston weston;
    X11Session x;
    QProcess program;
    QByteArray log;
};

TEST_P(WindowSystem, TheWindowGoesWhereItShould) {
    const Setting& setting = GetParam();
    start(setting);
    if (setting.expected == Expected::x11) {
        const unsigned long window = x.find_window(window_texts::window_caption, 15s);
        ASSERT_NE(window, 0u) << "no window on the X server";
        const testing_support::StoredControl& form = testing_support::stored_main_window().form;
        EXPECT_EQ(x.position(window), QPoint(form.left, form.top)) << "the stored position";
        // The X11 window is already there; the log is watched for another half second for a second
        // window.
        EXPECT_FALSE(wayland_window_made(500ms)) << "a window on Wayland too";
        // Closing its only window has to end the program by itself, with exit code 0.
        x.close(window);
        ASSERT_TRUE(program.waitForFinished(10000));
        EXPECT_EQ(program.exitCode(), 0);
    } else {
        EXPECT_TRUE(wayland_window_made(15s)) << "no window on Wayland; the program said:\n"
                                              << log.right(2000).toStdString();
        EXPECT_EQ(program.state(), QProcess::Running);
        // No further wait is needed, as the program has already made its window on Wayland.
        EXPECT_EQ(x.find_window(window_texts::window_caption, 0ms), 0u)
            << "a window on the X server";
    }
}

// No keyboard reaches a headless Weston: the button is pressed through the accessibility bus.
TEST_F(WindowSystem, OnWaylandTheErrorBoxIsTheMainWindowsTransientChild) {
    if (QStandardPaths::findExecutable("dbus-daemon").isEmpty())
        GTEST_SKIP() << "dbus-daemon is not installed";
    // An empty home and settings held in memory keep the user's own configuration out of the run.
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home.path());
    environment.insert("XDG_RUNTIME_DIR", weston.runtime_dir());
    environment.insert("GSETTINGS_BACKEND", "memory");
    // The bus gets the environment before its address is known; the program gets the same one with
    // the address added.
    DesktopBus bus(environment);
    ASSERT_TRUE(bus.running()) << "no D-Bus session bus";
    environment.insert("DBUS_SESSION_BUS_ADDRESS", bus.address());
    // Makes Qt offer its accessible objects although no screen reader has asked for them.
    environment.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    start({"Wayland alone", Display::none, nullptr, Expected::wayland}, environment);
    ASSERT_TRUE(wayland_window_made(15s));
    const auto main =
        QRegularExpression(
            wayland_object("xdg_toplevel", R"((\d+))") + R"(\.set_title\()" +
            QRegularExpression::escape(QString("\"") + window_texts::window_caption + "\"") +
            R"(\))")
            .match(QString::fromUtf8(log));
    ASSERT_TRUE(main.hasMatch());

    // Both edit boxes are still empty, so the press brings up the conversion error's box.
    ASSERT_TRUE(bus.press("monte-carlo-pi", window_texts::Button1_accessible_name, 15s))
        << "the button was not found";
    const QRegularExpression child(wayland_object("xdg_toplevel", R"((\d+))") +
                                   R"(\.set_parent\()" +
                                   wayland_object("xdg_toplevel", main.captured(1)) + R"(\))");
    // The result is dropped because the match is made again below, for its captured id, and
    // checked there.
    wait_for_log([&] { return child.match(QString::fromUtf8(log)).hasMatch(); }, 10s);
    const auto box = child.match(QString::fromUtf8(log));
    ASSERT_TRUE(box.hasMatch()) << "no window made the main window's child";
    // Ties the title to the same id, 41 in the example; the whole log is searched, so title and
    // parent may come in either order.
    EXPECT_TRUE(
        QRegularExpression(
            wayland_object("xdg_toplevel", box.captured(1)) + R"(\.set_title\()" +
            QRegularExpression::escape(QString("\"") + window_texts::error_box_title + "\"") +
            R"(\))")
            .match(QString::fromUtf8(log))
            .hasMatch())
        << "the child is not the error box";
}

// Named case0 to case4 by position, since a test name cannot hold the blanks and punctuation of
// the descriptions; a case put in between renames those after it.
INSTANTIATE_TEST_SUITE_P(
    , WindowSystem,
    ::testing::Values(Setting{"X11 and Wayland: X11 (as with XWayland)", Display::reachable,
                              nullptr, Expected::x11},
                      Setting{"Wayland alone", Display::none, nullptr, Expected::wayland},
                      Setting{"an X display that cannot be reached, and Wayland",
                              Display::unreachable, nullptr, Expected::wayland},
                      Setting{"the user's QT_QPA_PLATFORM=wayland beside X11", Display::reachable,
                              "wayland", Expected::wayland},
                      Setting{"the user's QT_QPA_PLATFORM=xcb beside Wayland", Display::reachable,
                              "xcb", Expected::x11}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

} // namespace
