// The real program as a person starts it: a window on an X server, keys, the close box. Every
// wait is for something the program shows (its window, a box, an answer to a ping, its end), with
// deadlines far beyond what a loaded machine needs; a check that something did not happen comes
// only after the program has shown it handled what came before.
#include "../../support/x11_session.h"
#include "program_under_test.h"
#include "window_texts.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <X11/keysym.h>
#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using testing_support::X11Session;

constexpr auto patience = 60s;
constexpr int patience_ms = 60000;

// The error box's title: the program's file name.
const QString box_title = window_texts::error_box_title;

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
        program.start(testing_support::program_under_test(), {});
        ASSERT_TRUE(program.waitForStarted(patience_ms));
        window = x.find_window(window_texts::window_caption, patience);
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
        ASSERT_TRUE(program.waitForFinished(patience_ms)) << "the program did not end";
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
    }

    // Space on the focused button, with both boxes empty: the error box, given the keyboard.
    unsigned long click_for_error_box() {
        x.press(XK_space);
        const unsigned long box = x.find_window(box_title, patience);
        EXPECT_NE(box, 0u) << "no error box";
        if (box != 0) {
            EXPECT_TRUE(x.focus(box));
        }
        return box;
    }

    // The picture shows the square of a run with R = 100: its border on the picture's edge,
    // white inside but for the circle and at most N = 1000 points. Before any run the area shows
    // the window's background; a run that failed on its radius leaves it all black.
    bool picture_shows_square_of_radius_100() {
        const std::vector<std::uint32_t> picture = x.pixels(window, 12, 12, 200, 200);
        if (picture.size() != 200u * 200u)
            return false;
        for (int row = 0; row < 200; ++row)
            if (picture[static_cast<std::size_t>(row) * 200] != 0)
                return false;
        const auto white = std::count(picture.begin(), picture.end(), 0xFFFFFFu);
        return white > 30000; // 198 x 198 inside, less the circle and the points: over 37000
    }

    template <typename Condition>
    static bool eventually(Condition condition) {
        return testing_support::eventually(condition, patience);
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
    ASSERT_TRUE(x.focus(window));
    x.press(XK_Tab); // from Edit1 to the button
    const unsigned long box = click_for_error_box();
    ASSERT_NE(box, 0u);
    x.press(XK_Escape); // counts as Cancel
    expect_normal_end();
}

TEST_F(Program, OkInTheErrorBoxCarriesOn) {
    ASSERT_TRUE(x.focus(window));
    x.press(XK_Tab); // from Edit1 to the button
    const unsigned long box = click_for_error_box();
    ASSERT_NE(box, 0u);
    x.press(XK_Return); // OK is the default button
    ASSERT_TRUE(x.wait_until_gone(box, patience)) << "the error box stayed";
    // Still running and usable: the button, which kept the focus, clicks again.
    ASSERT_TRUE(x.focus(window));
    const unsigned long second_box = click_for_error_box();
    ASSERT_NE(second_box, 0u) << "the program did not carry on after OK";
    EXPECT_EQ(program.state(), QProcess::Running);
    x.press(XK_Return);
    ASSERT_TRUE(x.wait_until_gone(second_box, patience)) << "the error box stayed";
    x.close(window);
    expect_normal_end();
}

TEST_F(Program, ARunThenCloseEndsWithExitCodeZero) {
    ASSERT_TRUE(x.focus(window));
    x.type("100");
    x.press(XK_Tab); // to the button
    x.press(XK_Tab); // to Edit2
    x.type("1000");
    x.press_with_shift(XK_Tab); // back to the button
    x.press(XK_space);
    ASSERT_TRUE(x.answers(window, patience)) << "the program did not handle the click";
    // Handled, so an error box, had there been one, would be mapped by now.
    EXPECT_EQ(x.find_window(box_title, 0ms), 0u) << "an error box appeared";
    EXPECT_TRUE(eventually([&] { return picture_shows_square_of_radius_100(); }))
        << "the run's picture did not appear";
    x.close(window);
    expect_normal_end();
}

} // namespace
