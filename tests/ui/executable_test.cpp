// The real program as a person starts it: a window on an X server, keys, the close box.
#include "x11_session.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <X11/keysym.h>
#include <chrono>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using testing_support::X11Session;

class Program : public ::testing::Test {
protected:
    void SetUp() override {
        if (!x.running())
            GTEST_SKIP() << "no X server (Xvfb) could be started";
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", x.display_name());
        environment.insert("QT_QPA_PLATFORM", "xcb");
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The built program, or another copy of it (the installed one) named by the test's caller.
        const QString path = qEnvironmentVariableIsEmpty("MC_PROGRAM_UNDER_TEST")
                                 ? QString(MC_PROGRAM_PATH)
                                 : qEnvironmentVariable("MC_PROGRAM_UNDER_TEST");
        program.start(path, {});
        ASSERT_TRUE(program.waitForStarted(5000));
        window = x.find_window("Form1", 15s);
        ASSERT_NE(window, 0u) << "the window did not appear";
    }
    void TearDown() override {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
    }

    // Ends with exit code 0, not by a signal.
    void expect_normal_end() {
        ASSERT_TRUE(program.waitForFinished(10000)) << "the program did not end";
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
    }

    // Tab from Edit1 to the button, Space to click it: with both boxes empty, the error box.
    unsigned long click_with_empty_boxes() {
        x.focus(window);
        x.press(XK_Tab);
        x.press(XK_space);
        const unsigned long box = x.find_window("monte-carlo-pi", 10s);
        EXPECT_NE(box, 0u) << "no error box";
        return box;
    }

    X11Session x;
    QProcess program;
    unsigned long window = 0;
};

TEST_F(Program, EndsWithExitCodeZeroWhenTheWindowIsClosed) {
    x.close(window);
    expect_normal_end();
}

TEST_F(Program, CancelInTheErrorBoxEndsItWithExitCodeZero) {
    const unsigned long box = click_with_empty_boxes();
    ASSERT_NE(box, 0u);
    x.focus(box);
    x.press(XK_Escape); // counts as Cancel
    expect_normal_end();
}

TEST_F(Program, OkInTheErrorBoxCarriesOn) {
    const unsigned long box = click_with_empty_boxes();
    ASSERT_NE(box, 0u);
    x.focus(box);
    x.press(XK_Return); // OK is the default button
    EXPECT_FALSE(program.waitForFinished(500));
    EXPECT_EQ(x.find_window("monte-carlo-pi", 0ms), 0u);
    x.close(window);
    expect_normal_end();
}

TEST_F(Program, ARunThenCloseEndsWithExitCodeZero) {
    x.focus(window);
    x.type("100");
    x.press(XK_Tab); // to the button
    x.press(XK_Tab); // to Edit2
    x.type("1000");
    x.press_with_shift(XK_Tab); // back to the button
    x.press(XK_space);
    EXPECT_EQ(x.find_window("monte-carlo-pi", 1500ms), 0u) << "an error box appeared";
    x.close(window);
    expect_normal_end();
}

} // namespace
