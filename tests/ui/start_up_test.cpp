// Start-up of the real program: it reads no arguments, and without a usable display it ends with
// one line that says why and exit code 1, never by a signal.
#include "../support/stored_layout.h"
#include "x11_session.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <chrono>
#include <gtest/gtest.h>
#include <vector>

// clang-format off
#include <X11/Xlib.h> // last: its macros (None, Bool, ...) would break the headers above
// clang-format on

namespace {

using namespace std::chrono_literals;

QString program_path() {
    return qEnvironmentVariableIsEmpty("MC_PROGRAM_UNDER_TEST")
               ? QString(MC_PROGRAM_PATH)
               : qEnvironmentVariable("MC_PROGRAM_UNDER_TEST");
}

struct NoDisplay {
    const char* what;
    std::vector<std::pair<const char*, const char*>> environment; // value nullptr: unset
};

TEST(StartUp, WithoutAUsableDisplayEndsWithOneLineAndExitCodeOne) {
    const std::vector<NoDisplay> cases = {
        {"no display at all",
         {{"DISPLAY", nullptr}, {"WAYLAND_DISPLAY", nullptr}, {"QT_QPA_PLATFORM", nullptr}}},
        {"an X display nobody serves",
         {{"DISPLAY", ":1999"}, {"WAYLAND_DISPLAY", nullptr}, {"QT_QPA_PLATFORM", "xcb"}}},
        {"a platform that does not exist", {{"QT_QPA_PLATFORM", "nonesuch"}}},
        {"a Wayland display nobody serves", // the Wayland library writes to stderr itself
         {{"DISPLAY", nullptr}, {"WAYLAND_DISPLAY", "nonesuch"}, {"QT_QPA_PLATFORM", "wayland"}}},
    };
    for (const auto& [what, changes] : cases) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const auto& [name, value] : changes) {
            if (value == nullptr)
                environment.remove(name);
            else
                environment.insert(name, value);
        }
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(program_path(), {});
        ASSERT_TRUE(program.waitForStarted(10000)) << what;
        ASSERT_TRUE(program.waitForFinished(60000)) << what << ": did not end";
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << what << ": ended by a signal";
        EXPECT_EQ(program.exitCode(), 1) << what;
        const QString said = QString::fromLocal8Bit(program.readAllStandardError());
        EXPECT_EQ(said.count('\n'), 1) << what << ": " << said.toStdString();
        EXPECT_TRUE(said.startsWith("monte-carlo-pi: cannot open the window: "))
            << what << ": " << said.toStdString();
    }
}

// Qt's own options among the arguments, each of which would show if it were read: another
// caption, another size, no window on the X server, a mirrored layout, another style.
TEST(StartUp, ReadsNoArguments) {
    testing_support::X11Session x;
    if (!x.running())
        GTEST_SKIP() << "no X server (Xvfb) could be started";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", x.display_name());
    environment.insert("QT_QPA_PLATFORM", "xcb");
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(program_path(), {"-qwindowtitle", "Other", "-qwindowgeometry", "50x40+0+0",
                                   "-platform", "offscreen", "-reverse", "-style", "windows"});
    ASSERT_TRUE(program.waitForStarted(10000));
    const unsigned long window = x.find_window("Form1", 60s);
    ASSERT_NE(window, 0u) << "the window did not appear with its own caption";

    Display* display = XOpenDisplay(x.display_name().toLocal8Bit().constData());
    ASSERT_NE(display, nullptr);
    Window root = 0;
    int left = 0, top = 0;
    unsigned int width = 0, height = 0, border = 0, depth = 0;
    XGetGeometry(display, window, &root, &left, &top, &width, &height, &border, &depth);
    XCloseDisplay(display);
    const testing_support::StoredControl& form = testing_support::stored_main_window().form;
    EXPECT_EQ(width, static_cast<unsigned>(form.width));
    EXPECT_EQ(height, static_cast<unsigned>(form.height));

    x.close(window);
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

} // namespace
