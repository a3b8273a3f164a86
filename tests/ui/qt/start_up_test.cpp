// Start-up of the real program: it reads no arguments, and without a usable display, on a screen
// it cannot draw on or within limits it cannot work in, it ends with one line that says why and
// exit code 1, never by a signal or a hang.
#include "../../support/stored_layout.h"
#include "../../support/x11_session.h"
#include "program_under_test.h"
#include "window_texts.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <X11/keysym.h>
#include <chrono>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <vector>

// clang-format off
#include <X11/Xlib.h> // last: its macros (None, Bool, ...) would break the headers above
// clang-format on

namespace {

using namespace std::chrono_literals;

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
        program.start(testing_support::program_under_test(), {});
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

struct Lack {
    const char* what;
    int depth;    // of the X server's one screen, 1024 x 768, in bits per pixel
    int resource; // a limit set on the program (RLIMIT_...), or -1
    rlim_t soft;
    rlim_t hard;
    const char* missing; // words of the one line, which say what is missing
    bool may_start;      // the limit leaves the program enough room on some systems
};

// A run, an error box answered OK, and the close box: the program, which started, works.
void use_until_closed(testing_support::X11Session& x, unsigned long window, const char* what) {
    using namespace std::chrono_literals;
    ASSERT_TRUE(x.focus(window)) << what;
    x.type("100");
    x.press(XK_Tab); // to the button
    x.press(XK_Tab); // to Edit2
    x.type("1000");
    x.press_with_shift(XK_Tab); // back to the button
    x.press(XK_space);
    ASSERT_TRUE(x.answers(window, 60s)) << what << ": no answer after a run";
    x.press_with_shift(XK_Tab); // to Edit1, whose text Tab selected
    x.press(XK_a);              // not a number
    x.press(XK_Tab);
    x.press(XK_space);
    const unsigned long box = x.find_window(window_texts::error_box_title, 60s);
    ASSERT_NE(box, 0u) << what << ": no error box";
    ASSERT_TRUE(x.focus(box)) << what;
    x.press(XK_Return);
    ASSERT_TRUE(x.wait_until_gone(box, 60s)) << what << ": the error box stayed";
    ASSERT_TRUE(x.answers(window, 60s)) << what << ": no answer after the error box";
    x.close(window);
}

// On a screen Qt cannot draw on, with room for too few open files or too little memory: one line
// and exit code 1 (or, where a limit leaves room enough, a program that works), never a crash or
// a hang. A soft limit of open files alone is raised, and the program works.
TEST(StartUp, OnAScreenOrWithinLimitsItCannotUseEndsWithOneLineAndExitCodeOne) {
    rlimit files{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &files), 0);
    const std::vector<Lack> cases = {
        {"an 8-bit screen", 8, -1, 0, 0, "8 bits per pixel", false},
        {"8 open files", 24, RLIMIT_NOFILE, 8, 8, "ulimit -n", false},
#if !defined(__SANITIZE_ADDRESS__) // which reserves terabytes of address space before main
        // Limits just above what Qt itself needs to start, where Qt 6.4 and 6.8 ran out of memory
        // later in different ways (a thread, a plugin, the display's connection, an image), and
        // one that leaves room.
        {"100000 KiB of memory", 24, RLIMIT_AS, 100000 * 1024, 100000 * 1024, "ulimit -v", true},
        {"102000 KiB of memory", 24, RLIMIT_AS, 102000 * 1024, 102000 * 1024, "ulimit -v", true},
        {"104000 KiB of memory", 24, RLIMIT_AS, 104000 * 1024, 104000 * 1024, "ulimit -v", true},
        {"160000 KiB of memory", 24, RLIMIT_AS, 160000 * 1024, 160000 * 1024, "ulimit -v", true},
#endif
        {"8 open files by the soft limit alone", 24, RLIMIT_NOFILE, 8, files.rlim_max, "", true},
    };
    for (const auto& [what, depth, resource, soft, hard, missing, may_start] : cases) {
        testing_support::X11Session x({1024, 768}, depth);
        if (!x.running())
            GTEST_SKIP() << "no X server (Xvfb) could be started";
        ASSERT_TRUE(x.start_window_manager()) << "the window manager (Openbox) did not start";
        QTemporaryDir runtime; // Qt's warning of a missing one is no line of the program's
        ASSERT_TRUE(runtime.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", x.display_name());
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("XDG_RUNTIME_DIR", runtime.path());
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setChildProcessModifier([resource = resource, soft = soft, hard = hard] {
            const rlimit limit{soft, hard};
            if (resource >= 0)
                setrlimit(resource, &limit);
        });
        program.start(testing_support::program_under_test(), {});
        ASSERT_TRUE(program.waitForStarted(10000)) << what;
        unsigned long window = 0;
        bool ended = false;
        ASSERT_TRUE(testing_support::eventually(
            [&] {
                window = x.find_window(window_texts::window_caption, 0s);
                ended = program.waitForFinished(1);
                return window != 0 || ended;
            },
            60s))
            << what << ": neither ended nor showed its window";
        if (window != 0) {
            EXPECT_TRUE(may_start) << what << ": the window appeared";
            use_until_closed(x, window, what);
        }
        if (!ended)
            ended = program.waitForFinished(60000);
        if (!ended)
            program.kill();
        ASSERT_TRUE(ended) << what << ": did not end";
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << what << ": ended by a signal";
        const QString said = QString::fromLocal8Bit(program.readAllStandardError());
        if (window != 0) {
            EXPECT_EQ(program.exitCode(), 0) << what << ": " << said.toStdString();
            continue;
        }
        EXPECT_EQ(program.exitCode(), 1) << what;
        EXPECT_EQ(said.count('\n'), 1) << what << ": " << said.toStdString();
        EXPECT_TRUE(said.startsWith("monte-carlo-pi: ")) << what << ": " << said.toStdString();
        EXPECT_TRUE(said.contains(missing)) << what << ": " << said.toStdString();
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
    program.start(testing_support::program_under_test(),
                  {"-qwindowtitle", "Other", "-qwindowgeometry", "50x40+0+0", "-platform",
                   "offscreen", "-reverse", "-style", "windows"});
    ASSERT_TRUE(program.waitForStarted(10000));
    const unsigned long window = x.find_window(window_texts::window_caption, 60s);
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
