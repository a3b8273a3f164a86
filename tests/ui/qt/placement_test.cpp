// Where the real program's window goes on a screen with a window manager: at its stored position
// wherever it lies inside the screen's available area there; moved just enough to lie inside
// where it would not, on a small screen or at a large scale factor, so it can still be reached.
#include "../../support/x11_session.h"
#include "program_under_test.h"
#include "window_texts.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace std::chrono_literals;

enum class Place {
    stored,   // the stored position, scaled
    inside,   // moved just enough to lie inside, to the edges it crossed
    top_left, // larger than the screen: at its top left corner
};

struct Screen {
    const char* what;
    QSize size;   // the X server's one screen
    double scale; // QT_SCALE_FACTOR
    Place place;
};

TEST(Placement, TheWindowLiesInsideTheScreenAtTheStoredPositionWhereItCan) {
    const std::vector<Screen> cases = {
        {"1024 x 768", {1024, 768}, 1, Place::stored},
        {"800 x 600", {800, 600}, 1, Place::stored},
        {"800 x 600 at scale 1.5", {800, 600}, 1.5, Place::inside},
        {"1024 x 768 at scale 2", {1024, 768}, 2, Place::inside},
        {"800 x 600 at scale 3", {800, 600}, 3, Place::top_left},
    };
    for (const auto& [what, screen_size, scale, place] : cases) {
        testing_support::X11Session x(screen_size);
        if (!x.running())
            GTEST_SKIP() << "no X server (Xvfb) could be started";
        ASSERT_TRUE(x.start_window_manager()) << "the window manager (Openbox) did not start";
        QTemporaryDir runtime;
        ASSERT_TRUE(runtime.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", x.display_name());
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("QT_SCALE_FACTOR", QString::number(scale));
        environment.insert("XDG_RUNTIME_DIR", runtime.path());
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(testing_support::program_under_test(), {});
        ASSERT_TRUE(program.waitForStarted(10000)) << what;
        const unsigned long window = x.find_window(window_texts::window_caption, 60s);
        ASSERT_NE(window, 0u) << what << ": the window did not appear";
        ASSERT_TRUE(x.answers(window, 60s)) << what;

        // Device pixels; the frame's margins are rounded to whole logical pixels by the toolkit,
        // the window's size to whole device pixels.
        const QRect screen(QPoint(0, 0), screen_size);
        const int rounding = static_cast<int>(std::ceil(scale));
        QRect client, frame;
        const auto settled = [&] {
            client = x.geometry(window);
            frame = x.frame(window);
            switch (place) {
            case Place::stored:
                return client.topLeft() ==
                       QPoint(static_cast<int>(238 * scale), static_cast<int>(161 * scale));
            case Place::inside:
                return frame.left() >= screen.left() && frame.top() >= screen.top() &&
                       frame.right() <= screen.right() + rounding &&
                       frame.bottom() <= screen.bottom() + rounding;
            case Place::top_left:
                return std::abs(frame.left()) <= rounding && std::abs(frame.top()) <= rounding;
            }
            return false;
        };
        EXPECT_TRUE(testing_support::eventually(settled, 10s))
            << what << ": the window at " << client.x() << ", " << client.y() << " in a frame at "
            << frame.x() << ", " << frame.y() << ", " << frame.width() << " x " << frame.height();
        EXPECT_NEAR(client.width(), 402 * scale, 1) << what;
        EXPECT_NEAR(client.height(), 326 * scale, 1) << what;
        if (place == Place::inside) { // moved no farther than to the edges it crossed
            EXPECT_GE(frame.right(), screen.right() - rounding) << what;
            EXPECT_GE(frame.bottom(), screen.bottom() - rounding) << what;
            const QPoint button = client.topLeft() + QPoint(static_cast<int>(119 * scale),
                                                            static_cast<int>(247 * scale));
            EXPECT_TRUE(screen.contains(button)) << what << ": the button is off the screen";
        }
        x.close(window);
        ASSERT_TRUE(program.waitForFinished(60000)) << what;
        EXPECT_EQ(program.exitCode(), 0) << what;
    }
}

} // namespace
