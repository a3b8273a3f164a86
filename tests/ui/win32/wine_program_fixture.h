// The fixture of the Windows program's tests under Wine (wine_program_*_test.cpp): the program
// used as a person uses it, on a private X server with a window manager, typed into with the
// keyboard, clicked with the mouse, looked at in screenshots, closed from its close box. What the
// window holds is read with win32_window_report.exe (WM_GETTEXT, the focus of the window's
// thread), for X sees none of it. Every wait is for something the program shows, with deadlines
// far beyond what a loaded machine needs.
//
// Where Wine differs from Windows in what these tests see:
// - The window manager draws the frame and the title bar, outside the X window that is the
//   window's client area; on Windows the window draws its own frame. The client area's place is
//   the same on both.
// - Wine answers a window manager's ping when it reads the X event, before the window procedure
//   has handled the keys that came before it; so the tests wait for what a key does (the focus,
//   a text, a box) as the window report shows it, never for a ping alone.
// - The close box is the window manager's: a click on it sends WM_DELETE_WINDOW, as the tests do,
//   which Wine turns into the system command a click on a Windows close box gives (SC_CLOSE).
// - The window's icon is seen as Wine hands it to the window manager (_NET_WM_ICON); Windows
//   draws it in the title bar itself.
// - The error box's buttons read "OK" and "Cancel" in Wine's English, as on an English Windows;
//   a Windows in another language names them in that language. Wine's locale follows the
//   environment (English, United States here), Windows' the user's settings.
// - The labels' sizes depend on the fonts Wine finds for the system's font, so only their places
//   are compared with the stored layout.
// - Wine takes the screen's dots per inch from the registry (LogPixels), one for every monitor:
//   Wine 10 as its desktop starts, so the tests start it anew after setting them (Wine 8 as each
//   program starts). A window never moves to a monitor of other dots per inch, so it never
//   receives WM_DPICHANGED, which Windows sends then. Wine 8 treats every program as aware of the
//   dots per inch, manifest or none; Windows only one whose manifest says so. Wine 10, as Windows,
//   shows a program unaware of them the places of the window of one that is aware scaled to 96 dpi:
//   the window report declares itself aware, to read the places on the screen.
#pragma once

#include "../../support/eventually.h"
#include "../../support/stored_layout.h"
#include "../../support/x11_session.h"
#include "shown_picture.h"
#include "window_texts.h"
#include "wine_desktop.h"

#include <QProcess>
#include <QRect>
#include <QSize>
#include <QString>
#include <X11/keysym.h>
#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wine_program {

using namespace std::chrono_literals;
using testing_support::ReportedWindow;
using testing_support::stored_main_window;
using testing_support::StoredControl;
using testing_support::WindowReport;
using testing_support::WineDesktop;

constexpr auto patience = 60s;
constexpr int patience_ms = 60000;

// Window styles, as the Windows headers define them.
constexpr unsigned long ws_caption = 0x00C00000;
constexpr unsigned long ws_disabled = 0x08000000;
constexpr unsigned long ws_sysmenu = 0x00080000;
constexpr unsigned long ws_thickframe = 0x00040000;
constexpr unsigned long ws_minimizebox = 0x00020000;
constexpr unsigned long ws_maximizebox = 0x00010000;
constexpr unsigned long ws_tabstop = 0x00010000;
constexpr unsigned long bs_type_mask = 0x0F;
constexpr unsigned long bs_defpushbutton = 0x01;
constexpr unsigned long ss_type_mask = 0x1F;
constexpr unsigned long ss_icon = 0x03;

// What the command line names.
struct Paths {
    QString program, window_report, prefix;
};
extern Paths paths;
extern WineDesktop* desktop;

// The screen most tests use, and the one large enough for the window at 192 dpi.
inline const QSize small_screen(1024, 768);
inline const QSize large_screen(1600, 1200);

// One desktop for as many tests as can share it: starting Wine's services and desktop takes
// seconds. A test that needs a screen of another size gets a new one.
void use_desktop(QSize screen);

// The dots per inch the program under test was started at: its layout's pixels are scaled to
// them, rounded to the nearest, as the program does.
extern int shown_dpi;
int scaled(int layout_pixels);
QRect scaled(const QRect& layout);

// The stored layout's controls as the window shows them: each control's class, place and text.
// A label sizes itself to its caption in the system's font, so only its place is as stored; the
// picture's class is the program's own, its window text its name for accessibility clients.
struct Control {
    std::string name;
    const char* class_name; // nullptr: not a standard control
    QRect place;
    std::string text;
    bool sized_to_text;
    bool tab_stop;
};

const std::vector<Control>& controls();

// The control a child window is: no two controls share a top-left corner.
std::string name_of(const ReportedWindow& child);
const ReportedWindow* find(const WindowReport& report, const std::string& name);
std::string text_of(const WindowReport& report, const std::string& name);
// The control with the keyboard focus, "the window itself" or "(nothing)".
std::string focus_in(const WindowReport& report);
const ReportedWindow* button_with_text(const WindowReport& report, const std::string& text);

// The error box's title is the program's file name without its extension.
inline const QString box_title = window_texts::error_box_title;

// A test's parameter and the name the test is shown under.
template <typename Value>
struct Named {
    const char* name;
    Value value;
};
template <typename Value>
std::string name_of_parameter(const ::testing::TestParamInfo<Named<Value>>& info) {
    return info.param.name;
}

// The program's window on a fresh start: found on X, focus in Edit1 (the first in tab order) as
// the window report shows it.
class WineProgram : public ::testing::Test {
protected:
    void SetUp() override {
        use_desktop(screen());
        ASSERT_NE(desktop, nullptr);
        ASSERT_TRUE(desktop->failure().isEmpty()) << desktop->failure().toStdString();
        desktop->start(program, paths.program);
        ASSERT_TRUE(program.waitForStarted(patience_ms)) << "Wine did not start";
        window = x().find_window(window_texts::window_caption, patience);
        ASSERT_NE(window, 0u) << "the window did not appear";
        ASSERT_TRUE(x().focus(window)) << "the window did not take the keyboard";
        ASSERT_TRUE(eventually([&] {
            start = report();
            return start.found && start.window.active && focus_in(start) == "Edit1";
        })) << "the focus is not in Edit1 but in "
            << focus_in(start);
    }
    void TearDown() override {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(patience_ms);
        }
        // Its windows are gone before the next test looks for a window of the same title.
        if (window != 0)
            x().wait_until_gone(window, patience);
    }

    // The screen the test needs.
    virtual QSize screen() const { return small_screen; }

    static testing_support::X11Session& x() { return desktop->x(); }
    static WindowReport report(const QString& title = window_texts::window_caption) {
        return desktop->report(title);
    }

    template <typename Condition>
    static bool eventually(Condition condition) {
        return testing_support::eventually(condition, patience);
    }

    // True once the focus is in the named control; the report it was seen in is kept.
    bool focus_reaches(const std::string& name) {
        return eventually([&] {
            now = report();
            return focus_in(now) == name;
        });
    }

    // The error box, once Wine has mapped it and the window report can read it.
    unsigned long wait_for_box(WindowReport& box) {
        const unsigned long found = x().find_window(box_title, patience);
        if (found != 0 && eventually([&] {
                box = report(box_title);
                return box.found && !box.children.empty();
            }))
            return found;
        return 0;
    }

    // From a fresh start: Tab to the button and Space, with both boxes empty.
    unsigned long open_empty_radius_box(WindowReport& box) {
        x().press(XK_Tab);
        EXPECT_TRUE(focus_reaches("Button1")) << "the focus is in " << focus_in(now);
        x().press(XK_space);
        const unsigned long box_window = wait_for_box(box);
        EXPECT_NE(box_window, 0u) << "no error box";
        return box_window;
    }

    // Ends with exit code 0, not by a signal.
    void expect_normal_end() {
        ASSERT_TRUE(program.waitForFinished(patience_ms)) << "the program did not end";
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
    }

    // Where the picture stands in the client area.
    static QPoint picture_place() {
        const StoredControl& image = stored_main_window().control("Image1");
        return {image.left, image.top};
    }

    // The picture as the screen shows it, but for the part `hidden` (in the picture's own
    // coordinates) that another window covers.
    Picture picture(QRect hidden = {}) {
        const QPoint place = picture_place();
        return {x().pixels(window, place.x(), place.y(), Picture::size, Picture::size), hidden};
    }

    // From a fresh start, focus in Edit1: R into Edit1, N into Edit2 (two Tabs away).
    void type_radius_and_count(const char* radius, const char* count) {
        x().type(radius);
        x().press(XK_Tab);
        x().press(XK_Tab);
        ASSERT_TRUE(focus_reaches("Edit2")) << "the focus is in " << focus_in(now);
        x().type(count);
        ASSERT_TRUE(eventually([&] {
            now = report();
            return text_of(now, "Edit1") == radius && text_of(now, "Edit2") == count;
        })) << "typed texts missing";
    }

    // M of a run with R = 100 and N = 1000 from the results shown: S = 4 R² M / N = 40 M, and
    // pi = 4 M / N = M / 250, which has at most three decimals, exactly what M makes of it.
    static long hits_shown(const WindowReport& report) {
        const std::string area = text_of(report, "Label5");
        const std::string pi = text_of(report, "Label6");
        const bool digits = !area.empty() && std::all_of(area.begin(), area.end(), [](char c) {
            return c >= '0' && c <= '9';
        });
        EXPECT_TRUE(digits) << "S = " << area;
        if (!digits || area.size() > 6)
            return -1;
        const long hits_times_40 = std::stol(area);
        EXPECT_EQ(hits_times_40 % 40, 0) << "S = " << area;
        const long hits = hits_times_40 / 40;
        std::string expected_pi = std::to_string(4 * hits / 1000);
        std::string decimals = std::to_string(1000 + 4 * hits % 1000).substr(1);
        while (!decimals.empty() && decimals.back() == '0')
            decimals.pop_back();
        if (!decimals.empty())
            expected_pi += "." + decimals;
        EXPECT_EQ(pi, expected_pi) << "S = " << area;
        EXPECT_GT(hits, 650) << "pi = " << pi; // 785 expected, the binomial spread about 13
        EXPECT_LT(hits, 900) << "pi = " << pi;
        return hits;
    }

    QProcess program;
    unsigned long window = 0;
    WindowReport start; // the window as it came up
    WindowReport now;   // the last report a wait looked at
};

} // namespace wine_program
