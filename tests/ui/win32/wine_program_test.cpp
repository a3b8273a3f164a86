// The Windows program under Wine, used as a person uses it: on a private X server with a window
// manager, typed into with the keyboard, clicked with the mouse, looked at in screenshots, closed
// from its close box. What the window holds is read with win32_window_report.exe (WM_GETTEXT,
// the focus of the window's thread), for X sees none of it. Every wait is for something the
// program shows, with deadlines far beyond what a loaded machine needs.
//
// Usage: wine_program_tests [GoogleTest options] PROGRAM.exe WINDOW_REPORT.exe WINEPREFIX
// (scripts/windows-test.sh runs it after the Windows build).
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
#include "../../support/error_box_texts.h"
#include "../../support/stored_layout.h"
#include "../../support/x11_session.h"
#include "wine_desktop.h"

#include <X11/keysym.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <iostream>
#include <string>
#include <vector>

namespace {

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
Paths paths;
WineDesktop* desktop = nullptr;

// The screen most tests use, and the one large enough for the window at 192 dpi.
const QSize small_screen(1024, 768);
const QSize large_screen(1600, 1200);

// One desktop for as many tests as can share it: starting Wine's services and desktop takes
// seconds. A test that needs a screen of another size gets a new one.
void use_desktop(QSize screen) {
    if (desktop != nullptr && desktop->screen() == screen)
        return;
    delete desktop;
    desktop = new WineDesktop(paths.prefix, paths.window_report, screen);
}

class DesktopEnvironment : public ::testing::Environment {
public:
    void SetUp() override { use_desktop(small_screen); }
    void TearDown() override {
        delete desktop;
        desktop = nullptr;
    }
};

// The dots per inch the program under test was started at: its layout's pixels are scaled to
// them.
int shown_dpi = 96;
int scaled(int layout_pixels) {
    return (layout_pixels * shown_dpi + 48) / 96; // rounded to the nearest, as the program does
}
QRect scaled(const QRect& layout) {
    return {scaled(layout.x()), scaled(layout.y()), scaled(layout.width()),
            scaled(layout.height())};
}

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

Control shown(const StoredControl& stored) {
    Control control{stored.name,    nullptr, stored.bounds<QRect>(),
                    stored.caption, false,   stored.tab_order.has_value()};
    if (stored.class_name == "TLabel") {
        control.class_name = "Static";
        control.sized_to_text = true;
    } else if (stored.class_name == "TEdit") {
        control.class_name = "Edit";
        control.text = stored.text;
    } else if (stored.class_name == "TButton") {
        control.class_name = "Button";
    } else if (stored.class_name == "TImage") {
        control.text = stored.accessible_name;
    }
    return control;
}

const std::vector<Control>& controls() {
    static const std::vector<Control> all = [] {
        std::vector<Control> result;
        for (const StoredControl& stored : stored_main_window().controls)
            result.push_back(shown(stored));
        return result;
    }();
    return all;
}

// No two controls share a top-left corner, so it names the control a child window is.
std::string name_of(const ReportedWindow& child) {
    for (const Control& control : controls())
        if (child.place.topLeft() == scaled(control.place).topLeft())
            return control.name;
    return "(a window at " + std::to_string(child.place.x()) + ", " +
           std::to_string(child.place.y()) + ")";
}

const ReportedWindow* find(const WindowReport& report, const std::string& name) {
    for (const ReportedWindow& child : report.children)
        if (name_of(child) == name)
            return &child;
    return nullptr;
}

std::string text_of(const WindowReport& report, const std::string& name) {
    const ReportedWindow* child = find(report, name);
    return child != nullptr ? child->text : "(no " + name + ")";
}

std::string focus_in(const WindowReport& report) {
    if (!report.found)
        return "(no window)";
    for (const ReportedWindow& child : report.children)
        if (child.focused)
            return name_of(child);
    return report.window.focused ? "the window itself" : "(nothing)";
}

const ReportedWindow* button_with_text(const WindowReport& report, const std::string& text) {
    for (const ReportedWindow& child : report.children)
        if (child.class_name == "Button" && child.text == text)
            return &child;
    return nullptr;
}

// The error box's title is the program's file name without its extension.
const QString box_title = "monte-carlo-pi";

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

// The 200 x 200 picture read back from the screen (0xRRGGBB), and what a run of R = 100 draws on
// it, its circle inscribed in the square on the picture's outermost rows and columns. Pixels in
// `hidden`, covered by another window, are left out; an unreadable picture shows nothing.
struct Picture {
    static constexpr int size = 200;
    std::vector<std::uint32_t> pixels;
    QRect hidden;

    bool seen(int column, int row) const {
        return pixels.size() == std::size_t{size} * size && !hidden.contains(column, row);
    }
    std::uint32_t at(int column, int row) const {
        return pixels[static_cast<std::size_t>(row) * size + static_cast<std::size_t>(column)];
    }
    template <typename Predicate>
    long count(Predicate predicate) const {
        long result = 0;
        for (int row = 0; row < size; ++row)
            for (int column = 0; column < size; ++column)
                if (seen(column, row) && predicate(column, row, at(column, row)))
                    ++result;
        return result;
    }
    long white() const {
        return count([](int, int, std::uint32_t p) { return p == 0xFFFFFF; });
    }
    long neither_black_nor_white() const {
        return count([](int, int, std::uint32_t p) { return p != 0 && p != 0xFFFFFF; });
    }
    // Black pixels closer to the centre than `distance`, and black pixels inside the square's
    // border farther from it.
    long black_within(double distance) const {
        return count([&](int column, int row, std::uint32_t p) {
            return p == 0 && std::hypot(column - 99.5, row - 99.5) < distance;
        });
    }
    long black_beyond(double distance) const {
        return count([&](int column, int row, std::uint32_t p) {
            return p == 0 && column > 0 && row > 0 && column < size - 1 && row < size - 1 &&
                   std::hypot(column - 99.5, row - 99.5) > distance;
        });
    }
    // Where the square's border is not black; empty when it is all there.
    std::string border_gaps() const {
        std::string gaps;
        for (int i = 0; i < size; ++i)
            for (const auto& [column, row] :
                 {std::pair{i, 0}, std::pair{i, size - 1}, std::pair{0, i}, std::pair{size - 1, i}})
                if (seen(column, row) && at(column, row) != 0)
                    gaps += " (" + std::to_string(column) + ", " + std::to_string(row) + ")";
        return gaps;
    }
    // The angles, every 15 degrees, near which the circle shows no black pixel.
    std::string circle_gaps() const {
        std::string gaps;
        for (int degrees = 0; degrees < 360; degrees += 15) {
            const double angle = degrees * std::acos(-1.0) / 180;
            const int column = static_cast<int>(std::lround(99.5 + 99 * std::cos(angle)));
            const int row = static_cast<int>(std::lround(99.5 + 99 * std::sin(angle)));
            bool black = false, visible = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int x = std::clamp(column + dx, 0, size - 1);
                    const int y = std::clamp(row + dy, 0, size - 1);
                    visible = visible || seen(x, y);
                    black = black || (seen(x, y) && at(x, y) == 0);
                }
            if (visible && !black)
                gaps += " " + std::to_string(degrees);
        }
        return gaps;
    }
};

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
        window = x().find_window("Form1", patience);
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
    static WindowReport report(const QString& title = "Form1") { return desktop->report(title); }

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

TEST_F(WineProgram, ShowsTheStoredWindow) {
    // On X: the window of that title is the client area, the window manager's frame around it,
    // its title bar above.
    const QRect client = stored_main_window().form.bounds<QRect>();
    EXPECT_EQ(x().geometry(window), client);
    const QRect frame = x().frame(window);
    EXPECT_TRUE(frame.contains(client) && frame.top() < client.top())
        << "frame at " << frame.x() << ", " << frame.y() << ", " << frame.width() << " x "
        << frame.height();

    // In the window: caption, client area, a resizable frame with the system menu, minimise and
    // maximise.
    EXPECT_EQ(start.window.text, stored_main_window().form.caption);
    EXPECT_EQ(start.window.place, client);
    for (const unsigned long style :
         {ws_caption, ws_sysmenu, ws_thickframe, ws_minimizebox, ws_maximizebox})
        EXPECT_EQ(start.window.style & style, style) << std::hex << "style " << style;

    // The controls, each once, as stored.
    ASSERT_EQ(start.children.size(), controls().size());
    for (const Control& control : controls()) {
        const ReportedWindow* child = find(start, control.name);
        ASSERT_NE(child, nullptr) << control.name;
        if (control.class_name != nullptr) {
            EXPECT_EQ(child->class_name, control.class_name) << control.name;
        }
        EXPECT_EQ(child->text, control.text) << control.name;
        if (control.sized_to_text) {
            EXPECT_FALSE(child->place.isEmpty()) << control.name;
        } else {
            EXPECT_EQ(child->place, control.place) << control.name;
        }
        EXPECT_EQ((child->style & ws_tabstop) != 0, control.tab_stop) << control.name;
    }
    // Not the window's default button: Enter in an edit box does not press it.
    const ReportedWindow* button = find(start, "Button1");
    ASSERT_NE(button, nullptr);
    EXPECT_NE(button->style & bs_type_mask, bs_defpushbutton);

    // No picture before the first run: its area shows the window's background, as does the
    // empty client area below the button.
    const std::vector<std::uint32_t> background = x().pixels(window, 12, 290, 1, 1);
    ASSERT_EQ(background.size(), 1u);
    EXPECT_EQ(picture().count([&](int, int, std::uint32_t p) { return p == background[0]; }),
              200 * 200);

    // The program's icon, drawn from its SVG, on the window: Wine hands it to the window manager
    // (on Windows the system draws it in the title bar). From 32 pixels up the SVG's dark frame
    // is wide enough to show its colour unblended.
    const std::vector<testing_support::X11Session::Icon> icons = x().icons(window);
    ASSERT_FALSE(icons.empty()) << "the window has no icon";
    for (const auto& icon : icons)
        if (icon.width >= 32) {
            EXPECT_GT(std::count(icon.pixels.begin(), icon.pixels.end(), 0xFF1D2B3Au), 0)
                << icon.width << " x " << icon.height << " icon";
        }
}

TEST_F(WineProgram, TabMovesTheFocusInTheStoredTabOrder) {
    struct Step {
        bool shift;
        std::string focus_after;
    };
    // From the first in tab order round again, then back.
    const std::vector<std::string> order = stored_main_window().tab_order();
    ASSERT_FALSE(order.empty());
    ASSERT_EQ(focus_in(start), order.front());
    std::vector<Step> steps;
    for (std::size_t i = 1; i <= order.size(); ++i)
        steps.push_back({false, order[i % order.size()]});
    for (std::size_t i = order.size(); i-- > 0;)
        steps.push_back({true, order[i]});
    for (const Step& step : steps) {
        if (step.shift)
            x().press_with_shift(XK_Tab);
        else
            x().press(XK_Tab);
        EXPECT_TRUE(focus_reaches(step.focus_after))
            << (step.shift ? "Shift+Tab" : "Tab") << " should reach " << step.focus_after
            << ", the focus is in " << focus_in(now);
    }
}

TEST_F(WineProgram, EnterAndEscInAnEditBoxNeitherPressTheButtonNorClose) {
    // The button is neither the default nor the cancel button. A digit typed after the two keys
    // shows they have been handled: it reaches Edit1 only if no box took the keyboard.
    x().press(XK_Return);
    x().press(XK_Escape);
    x().type("7");
    ASSERT_TRUE(eventually([&] {
        now = report();
        return text_of(now, "Edit1") == "7";
    })) << "Edit1 holds \""
        << text_of(now, "Edit1") << "\"";
    EXPECT_FALSE(report(box_title).found) << "an error box appeared";
    EXPECT_EQ(text_of(now, "Label5"), "Label5");
    EXPECT_EQ(program.state(), QProcess::Running);
}

// The dialog keys give the focused button the default's frame; a click that puts the focus in an
// edit box takes it back, as Tab does, for Enter there presses nothing.
TEST_F(WineProgram, TheButtonLooksPlainOnceAClickPutsTheFocusInAnEditBox) {
    x().press(XK_Tab);
    ASSERT_TRUE(focus_reaches("Button1")) << "the focus is in " << focus_in(now);
    const ReportedWindow* edit = find(now, "Edit2");
    ASSERT_NE(edit, nullptr);
    x().click(window, edit->place.center());
    ASSERT_TRUE(focus_reaches("Edit2")) << "the focus is in " << focus_in(now);
    const ReportedWindow* button = find(now, "Button1");
    ASSERT_NE(button, nullptr);
    EXPECT_NE(button->style & bs_type_mask, bs_defpushbutton) << "the button looks the default";
}

// How a person presses the button.
enum class Press { space, enter, click };
class WineProgramRun : public WineProgram, public ::testing::WithParamInterface<Named<Press>> {};

// A whole run, R = 100 and N = 1000, then its picture and results as the screen shows them.
TEST_P(WineProgramRun, DrawsTheSquareCircleAndPointsAndShowsTheResults) {
    type_radius_and_count("100", "1000");
    const ReportedWindow* button = find(now, "Button1");
    ASSERT_NE(button, nullptr);
    switch (GetParam().value) {
    case Press::space:
    case Press::enter:
        x().press_with_shift(XK_Tab);
        ASSERT_TRUE(focus_reaches("Button1")) << "the focus is in " << focus_in(now);
        x().press(GetParam().value == Press::space ? XK_space : XK_Return);
        break;
    case Press::click:
        x().click(window, button->place.center());
        break;
    }
    ASSERT_TRUE(eventually([&] {
        now = report();
        return text_of(now, "Label5") != "Label5" && text_of(now, "Label6") != "Label6";
    })) << "the results did not appear";
    EXPECT_FALSE(report(box_title).found) << "an error box appeared";
    EXPECT_EQ(text_of(now, "Edit1"), "100");
    EXPECT_EQ(text_of(now, "Edit2"), "1000");
    const long hits = hits_shown(now);

    // The picture, once repainted: black and white only; the square's border on the outermost
    // rows and columns; the circle inscribed in it; the points inside and outside the circle.
    Picture shown;
    ASSERT_TRUE(eventually([&] {
        shown = picture();
        return shown.white() > 30000;
    })) << "the run's picture did not appear";
    EXPECT_EQ(shown.neither_black_nor_white(), 0);
    EXPECT_EQ(shown.border_gaps(), "");
    EXPECT_EQ(shown.circle_gaps(), "");
    // Well inside the circle, every black pixel is a point that hit: at most M of them, and
    // nearly all the hits (they fall there with (95/100)² of the circle's area, a few on one
    // another). Between the circle and the square's corners lie points that missed.
    const long inside = shown.black_within(95);
    EXPECT_LE(inside, hits);
    EXPECT_GE(inside, hits * 8 / 10);
    const long corners = shown.black_beyond(103);
    EXPECT_GE(corners, 1);
    EXPECT_LE(corners, 1000 - hits);

    // The results are drawn on the screen: the labels' areas hold dark text.
    for (const char* name : {"Label5", "Label6"}) {
        const ReportedWindow* label = find(now, name);
        ASSERT_NE(label, nullptr) << name;
        const std::vector<std::uint32_t> text =
            x().pixels(window, label->place.x(), label->place.y(), label->place.width(),
                       label->place.height());
        const auto dark = std::count_if(text.begin(), text.end(), [](std::uint32_t p) {
            return ((p >> 16) & 0xFF) < 0x60 && ((p >> 8) & 0xFF) < 0x60 && (p & 0xFF) < 0x60;
        });
        EXPECT_GT(dark, 10) << name << " shows no text";
    }

    x().close(window);
    expect_normal_end();
}

INSTANTIATE_TEST_SUITE_P(Presses, WineProgramRun,
                         ::testing::Values(Named<Press>{"SpaceOnTheFocusedButton", Press::space},
                                           Named<Press>{"EnterOnTheFocusedButton", Press::enter},
                                           Named<Press>{"AClick", Press::click}),
                         name_of_parameter<Press>);

// N = 0 after a run: the run draws the new square and circle, then fails on 0 / 0; the box says
// so and, behind it, the picture already shows the new square and circle without points while
// the labels keep the last results. OK leaves it so.
TEST_F(WineProgram, NoPointsAfterARunShowTheNewSquareBehindTheBox) {
    type_radius_and_count("100", "1000");
    x().press_with_shift(XK_Tab);
    ASSERT_TRUE(focus_reaches("Button1")) << "the focus is in " << focus_in(now);
    x().press(XK_space);
    ASSERT_TRUE(eventually([&] {
        now = report();
        return text_of(now, "Label5") != "Label5";
    })) << "the results did not appear";
    const std::string area = text_of(now, "Label5"), pi = text_of(now, "Label6");
    ASSERT_TRUE(eventually([&] { return picture().black_within(95) > 0; }));

    // Tab selects the whole of Edit2's text, so the 0 replaces it.
    x().press(XK_Tab);
    ASSERT_TRUE(focus_reaches("Edit2")) << "the focus is in " << focus_in(now);
    x().type("0");
    ASSERT_TRUE(eventually([&] {
        now = report();
        return text_of(now, "Edit2") == "0";
    })) << "Edit2 holds \""
        << text_of(now, "Edit2") << "\"";
    x().press_with_shift(XK_Tab);
    ASSERT_TRUE(focus_reaches("Button1")) << "the focus is in " << focus_in(now);
    x().press(XK_space);

    WindowReport box;
    const unsigned long box_window = wait_for_box(box);
    ASSERT_NE(box_window, 0u) << "no error box";
    std::string text;
    for (const ReportedWindow& child : box.children)
        if (child.class_name == "Static" && (child.style & ss_type_mask) != ss_icon)
            text = child.text;
    EXPECT_EQ(text, testing_support::invalid_operation_box_text);
    now = report();
    EXPECT_EQ(text_of(now, "Label5"), area);
    EXPECT_EQ(text_of(now, "Label6"), pi);
    // What of the picture the box leaves visible is repainted while the box is up.
    const QRect box_frame =
        x().frame(box_window).translated(-x().position(window) - picture_place());
    Picture behind;
    EXPECT_TRUE(eventually([&] {
        behind = picture(box_frame);
        // The box's repaint may be caught half done: wait for the whole new picture.
        return behind.black_within(95) == 0 && behind.border_gaps().empty() &&
               behind.circle_gaps().empty();
    })) << "points still shown behind the box";
    EXPECT_EQ(behind.border_gaps(), "");
    EXPECT_EQ(behind.circle_gaps(), "");

    ASSERT_TRUE(x().focus(box_window));
    x().press(XK_Return);
    ASSERT_TRUE(x().wait_until_gone(box_window, patience)) << "the error box stayed";
    Picture after;
    EXPECT_TRUE(eventually([&] {
        after = picture();
        return after.black_within(95) == 0 && after.white() > 30000 &&
               after.border_gaps().empty() && after.circle_gaps().empty();
    })) << "the picture is not the new square and circle";
    EXPECT_EQ(after.border_gaps(), "");
    EXPECT_EQ(after.circle_gaps(), "");
    now = report();
    EXPECT_EQ(text_of(now, "Label5"), area);
    EXPECT_EQ(text_of(now, "Label6"), pi);
    x().close(window);
    expect_normal_end();
}

// The button pressed with both boxes empty: the error box for the empty radius text, answered
// OK; nothing is undone and a second press gives a second box.
TEST_F(WineProgram, TheEmptyRadiusBoxThenOkKeepsTheState) {
    WindowReport box;
    const unsigned long box_window = open_empty_radius_box(box);
    ASSERT_NE(box_window, 0u);

    // A standard message box, modal: the window is disabled while it is up.
    EXPECT_EQ(box.window.class_name, "#32770");
    EXPECT_EQ(box.window.text, "monte-carlo-pi");
    EXPECT_TRUE(report().window.style & ws_disabled) << "the window is usable behind the box";
    std::vector<std::string> texts, icons;
    for (const ReportedWindow& child : box.children) {
        if (child.class_name == "Static" && (child.style & ss_type_mask) == ss_icon)
            icons.push_back(child.text);
        else if (child.class_name == "Static" && !child.text.empty())
            texts.push_back(child.text);
    }
    EXPECT_EQ(icons.size(), 1u) << "the box has no icon";
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], testing_support::empty_text_box_text);
    std::vector<std::string> buttons;
    for (const ReportedWindow& child : box.children)
        if (child.class_name == "Button")
            buttons.push_back(child.text);
    EXPECT_EQ(buttons, (std::vector<std::string>{"OK", "Cancel"}));
    const ReportedWindow* ok = button_with_text(box, "OK");
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->focused) << "OK does not have the focus";
    EXPECT_EQ(ok->style & bs_type_mask, bs_defpushbutton) << "OK is not the default button";
    // The error icon is red, on Windows and in Wine.
    for (const ReportedWindow& child : box.children) {
        if (child.class_name != "Static" || (child.style & ss_type_mask) != ss_icon)
            continue;
        const std::vector<std::uint32_t> icon =
            x().pixels(box_window, child.place.x(), child.place.y(), child.place.width(),
                       child.place.height());
        const auto red = std::count_if(icon.begin(), icon.end(), [](std::uint32_t p) {
            return ((p >> 16) & 0xFF) > 0xA0 && ((p >> 8) & 0xFF) < 0x60 && (p & 0xFF) < 0x60;
        });
        EXPECT_GT(red, 50) << "the icon is not the error icon";
    }

    // OK, the default, from the keyboard: the box goes, the window is back as the failed run
    // left it: the picture made and all black, the texts unchanged, the focus on the button.
    ASSERT_TRUE(x().focus(box_window));
    x().press(XK_Return);
    ASSERT_TRUE(x().wait_until_gone(box_window, patience)) << "the error box stayed";
    ASSERT_TRUE(x().focus(window));
    ASSERT_TRUE(focus_reaches("Button1")) << "the focus is in " << focus_in(now);
    EXPECT_FALSE(now.window.style & ws_disabled) << "the window stayed disabled";
    for (const char* name : {"Edit1", "Edit2"})
        EXPECT_EQ(text_of(now, name), "") << name;
    EXPECT_EQ(text_of(now, "Label5"), "Label5");
    EXPECT_EQ(text_of(now, "Label6"), "Label6");
    EXPECT_TRUE(eventually([&] {
        return picture().count([](int, int, std::uint32_t p) { return p == 0; }) == 200 * 200;
    })) << "the picture is not all black";

    // Still usable: a second press, a second box.
    x().press(XK_space);
    const unsigned long second_box = wait_for_box(box);
    ASSERT_NE(second_box, 0u) << "no second error box";
    ASSERT_TRUE(x().focus(second_box));
    x().press(XK_Return);
    ASSERT_TRUE(x().wait_until_gone(second_box, patience)) << "the second error box stayed";
    EXPECT_EQ(program.state(), QProcess::Running);
    x().close(window);
    expect_normal_end();
}

// A radius text as long as an edit box holds, pasted: the box, which neither scrolls nor
// breaks a word, shows its text broken into lines and cut short, on the screen (1024 x 768)
// with its buttons and its own sentences; Esc still cancels.
TEST_F(WineProgram, AVeryLongRadiusTextGivesABoxOnTheScreen) {
    const auto edit = std::find_if(start.children.begin(), start.children.end(),
                                   [](const ReportedWindow& c) { return name_of(c) == "Edit1"; });
    ASSERT_NE(edit, start.children.end());
    const int edit_number = static_cast<int>(edit - start.children.begin());
    ASSERT_TRUE(desktop->set_text("Form1", edit_number, "7", 30000)) << "no text set";
    ASSERT_TRUE(eventually([&] { return text_of(report(), "Edit1") == std::string(30000, '7'); }))
        << "the text is not in Edit1";
    WindowReport box;
    const unsigned long box_window = open_empty_radius_box(box);
    ASSERT_NE(box_window, 0u);

    const QRect screen(0, 0, 1024, 768);
    EXPECT_TRUE(screen.contains(box.window.place))
        << "the box at " << box.window.place.x() << ", " << box.window.place.y() << " is "
        << box.window.place.width() << " x " << box.window.place.height();
    for (const char* name : {"OK", "Cancel"}) {
        const ReportedWindow* button = button_with_text(box, name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(screen.contains(button->place.translated(box.window.place.topLeft())))
            << name << " is off the screen";
    }
    std::string text;
    for (const ReportedWindow& child : box.children)
        if (child.class_name == "Static" && (child.style & ss_type_mask) != ss_icon)
            text += child.text;
    EXPECT_NE(text.find("\n\u2026\n"), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with(testing_support::error_box_advice)) << text;
    // The message's end, though it may be broken into two lines.
    std::string unbroken = text;
    std::erase(unbroken, '\n');
    EXPECT_NE(unbroken.find("77\" is an invalid integer."), std::string::npos) << text;
    EXPECT_EQ(text.find("\u2068"), std::string::npos) << "isolates in " << text;

    ASSERT_TRUE(x().focus(box_window));
    x().press(XK_Escape);
    expect_normal_end();
}

// The rows between the last row of the box's text, as drawn, and the top of its buttons; -1
// where the box has no text or no buttons.
int space_under_text(const WindowReport& box, unsigned long box_window) {
    int buttons_top = -1;
    for (const ReportedWindow& child : box.children)
        if (child.class_name == "Button" && (buttons_top < 0 || child.place.top() < buttons_top))
            buttons_top = child.place.top();
    for (const ReportedWindow& child : box.children) {
        if (child.class_name != "Static" || (child.style & ss_type_mask) == ss_icon ||
            child.text.empty())
            continue;
        const QRect& place = child.place;
        const std::vector<std::uint32_t> text =
            desktop->x().pixels(box_window, place.x(), place.y(), place.width(), place.height());
        if (buttons_top < 0 || text.size() != std::size_t(place.width()) * place.height())
            return -1;
        for (int row = place.height() - 1; row >= 0; --row)
            for (int column = 0; column < place.width(); ++column) {
                const std::uint32_t p = text[std::size_t(row) * place.width() + column];
                if (((p >> 16) & 0xFF) < 0x80 && ((p >> 8) & 0xFF) < 0x80 && (p & 0xFF) < 0x80)
                    return buttons_top - (place.y() + row + 1);
            }
    }
    return -1;
}

// A text of 256 digits, broken into lines: the box ends as close under its text as the box of a
// short one, with no blank band below it for lines it does not have.
TEST_F(WineProgram, TheBoxOfALongTextEndsUnderItsText) {
    WindowReport box;
    const unsigned long short_box = open_empty_radius_box(box);
    ASSERT_NE(short_box, 0u);
    int short_space = -1;
    ASSERT_TRUE(eventually([&] { return (short_space = space_under_text(box, short_box)) > 0; }))
        << "the short box's text is not drawn";
    ASSERT_TRUE(x().focus(short_box));
    x().press(XK_Return);
    ASSERT_TRUE(x().wait_until_gone(short_box, patience)) << "the error box stayed";

    ASSERT_TRUE(x().focus(window));
    ASSERT_TRUE(focus_reaches("Button1")) << "the focus is in " << focus_in(now);
    const auto edit = std::find_if(now.children.begin(), now.children.end(),
                                   [](const ReportedWindow& c) { return name_of(c) == "Edit1"; });
    ASSERT_NE(edit, now.children.end());
    ASSERT_TRUE(desktop->set_text("Form1", static_cast<int>(edit - now.children.begin()), "7", 256))
        << "no text set";
    ASSERT_TRUE(eventually([&] { return text_of(report(), "Edit1") == std::string(256, '7'); }))
        << "the text is not in Edit1";
    x().press(XK_space);
    const unsigned long long_box = wait_for_box(box);
    ASSERT_NE(long_box, 0u) << "no error box";
    int long_space = -1;
    ASSERT_TRUE(eventually([&] { return (long_space = space_under_text(box, long_box)) > 0; }))
        << "the long box's text is not drawn";
    EXPECT_NEAR(long_space, short_space, 2)
        << "the box of 256 digits at " << box.window.place.x() << ", " << box.window.place.y()
        << " is " << box.window.place.width() << " x " << box.window.place.height();
    // All of the text still shown: its last line, and the whole box on the screen.
    EXPECT_TRUE(QRect(QPoint(), desktop->screen()).contains(box.window.place));
    ASSERT_TRUE(x().focus(long_box));
    x().press(XK_Escape);
    expect_normal_end();
}

// The quoted text as the box shows it: as typed, but for a text that could reorder the box's
// sentence, which alone is isolated (U+2068 ... U+2069) for bidirectional layout. An isolate the
// font has no glyph for would be drawn as a box on either side.
TEST_F(WineProgram, TheBoxQuotesTheTextAsTypedUnlessItCouldReorderTheSentence) {
    struct Case {
        const char* radius;
        const char* quoted;
    };
    const std::vector<Case> cases = {
        {"100 ", "100 "},
        {"\u041f\u0443\u0441\u043a", "\u041f\u0443\u0441\u043a"},
        {"7\u05d0", "\u20687\u05d0\u2069"},
        {"7\u202e8", "\u20687\u202e8\u2069"},
    };
    const auto edit = std::find_if(start.children.begin(), start.children.end(),
                                   [](const ReportedWindow& c) { return name_of(c) == "Edit1"; });
    ASSERT_NE(edit, start.children.end());
    const int edit_number = static_cast<int>(edit - start.children.begin());
    x().press(XK_Tab);
    ASSERT_TRUE(focus_reaches("Button1")) << "the focus is in " << focus_in(now);
    for (const auto& [radius, quoted] : cases) {
        ASSERT_TRUE(desktop->set_text("Form1", edit_number, QString::fromUtf8(radius), 1));
        ASSERT_TRUE(eventually([&] { return text_of(report(), "Edit1") == radius; }))
            << "the text is not in Edit1: " << radius;
        ASSERT_TRUE(x().focus(window));
        x().press(XK_space);
        WindowReport box;
        const unsigned long box_window = wait_for_box(box);
        ASSERT_NE(box_window, 0u) << "no error box for " << radius;
        std::string text;
        for (const ReportedWindow& child : box.children)
            if (child.class_name == "Static" && (child.style & ss_type_mask) != ss_icon)
                text += child.text;
        EXPECT_EQ(text, "\"" + std::string(quoted) + "\" is an invalid integer." +
                            testing_support::error_box_advice);
        ASSERT_TRUE(x().focus(box_window));
        x().press(XK_Return);
        ASSERT_TRUE(x().wait_until_gone(box_window, patience)) << "the error box stayed";
    }
    x().close(window);
    expect_normal_end();
}

// How a person answers the box with Cancel.
enum class Cancel { escape, close_box, click };
class WineProgramCancel : public WineProgram,
                          public ::testing::WithParamInterface<Named<Cancel>> {};

// Cancel ends the program, exit code 0, with no further box.
TEST_P(WineProgramCancel, EndsTheProgramWithExitCodeZero) {
    WindowReport box;
    const unsigned long box_window = open_empty_radius_box(box);
    ASSERT_NE(box_window, 0u);
    ASSERT_TRUE(x().focus(box_window));
    switch (GetParam().value) {
    case Cancel::escape:
        x().press(XK_Escape);
        break;
    case Cancel::close_box:
        x().close(box_window);
        break;
    case Cancel::click: {
        const ReportedWindow* cancel = button_with_text(box, "Cancel");
        ASSERT_NE(cancel, nullptr);
        x().click(box_window, cancel->place.center());
        break;
    }
    }
    expect_normal_end();
}

INSTANTIATE_TEST_SUITE_P(Answers, WineProgramCancel,
                         ::testing::Values(Named<Cancel>{"Escape", Cancel::escape},
                                           Named<Cancel>{"TheBoxsCloseBox", Cancel::close_box},
                                           Named<Cancel>{"AClickOnCancel", Cancel::click}),
                         name_of_parameter<Cancel>);

TEST_F(WineProgram, TheCloseBoxEndsItWithExitCodeZero) {
    x().close(window);
    expect_normal_end();
}

// At the dots per inch a user sets (125, 150 and 200 %), the window keeps the stored layout
// scaled: its client area, place and controls, its font, the picture's pixels as blocks of
// whole screen pixels; the keyboard works as at 96 dpi.
class WineProgramAtDpi : public WineProgram, public ::testing::WithParamInterface<Named<int>> {
protected:
    void SetUp() override {
        use_desktop(screen());
        ASSERT_TRUE(desktop->failure().isEmpty()) << desktop->failure().toStdString();
        ASSERT_TRUE(desktop->set_dpi(GetParam().value)) << "LogPixels not set";
        shown_dpi = GetParam().value;
        WineProgram::SetUp();
    }
    void TearDown() override {
        WineProgram::TearDown();
        shown_dpi = 96;
        EXPECT_TRUE(desktop->set_dpi(96)) << "LogPixels not set back";
    }
    QSize screen() const override { return large_screen; }
};

TEST_P(WineProgramAtDpi, ScalesTheStoredLayoutAndShowsTheResultsWhole) {
    const QRect client = scaled(stored_main_window().form.bounds<QRect>());
    EXPECT_EQ(x().geometry(window), client);
    EXPECT_EQ(start.window.place, client);
    ASSERT_EQ(start.children.size(), controls().size());
    for (const Control& control : controls()) {
        const ReportedWindow* child = find(start, control.name);
        ASSERT_NE(child, nullptr) << control.name;
        if (!control.sized_to_text) {
            EXPECT_EQ(child->place, scaled(control.place)) << control.name;
        } else {
            // The caption in a font of the scale: the stored size, scaled, within a few pixels.
            EXPECT_NEAR(child->place.width(), scaled(control.place.width()), scaled(4))
                << control.name;
            EXPECT_NEAR(child->place.height(), scaled(control.place.height()), scaled(4))
                << control.name;
        }
    }

    // R = 100 and a prime N: both results of 16 characters, nearly always; where one is shorter
    // (its 15th digit a 0), a run again with the next prime.
    const char* const primes[] = {"1000003", "1000033", "1000037", "1000039", "1000081",
                                  "1000099", "1000117", "1000121", "1000133", "1000151"};
    type_radius_and_count("100", primes[0]);
    std::string area, pi;
    for (const char* count : primes) {
        if (count != primes[0]) {
            x().press(XK_Tab); // selects Edit2's text: the count replaces it
            ASSERT_TRUE(focus_reaches("Edit2")) << "the focus is in " << focus_in(now);
            x().type(count);
            ASSERT_TRUE(eventually([&] { return text_of(report(), "Edit2") == count; }));
        }
        x().press_with_shift(XK_Tab);
        ASSERT_TRUE(focus_reaches("Button1")) << "the focus is in " << focus_in(now);
        x().press(XK_space);
        ASSERT_TRUE(eventually([&] {
            now = report();
            return text_of(now, "Label5") != area && text_of(now, "Label6") != pi &&
                   text_of(now, "Label5") != "Label5";
        })) << "the results did not appear";
        area = text_of(now, "Label5");
        pi = text_of(now, "Label6");
        if (area.size() == 16 && pi.size() == 16)
            break;
    }
    ASSERT_EQ(area.size(), 16u) << area;
    ASSERT_EQ(pi.size(), 16u) << pi;
    for (const char* name : {"Label5", "Label6"}) {
        const ReportedWindow* label = find(now, name);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_LE(label->place.right() + 1, client.width())
            << name << " \"" << text_of(now, name) << "\" runs to column "
            << label->place.right() + 1 << " of " << client.width();
    }
}

TEST_P(WineProgramAtDpi, ShowsEveryPixelOfThePictureAsABlockOfItsOwnColour) {
    type_radius_and_count("100", "1000");
    x().press_with_shift(XK_Tab);
    ASSERT_TRUE(focus_reaches("Button1")) << "the focus is in " << focus_in(now);
    x().press(XK_space);
    // Pixel p of the picture covers the screen's from scaled(p) up to scaled(p + 1).
    const int size = scaled(Picture::size);
    std::vector<std::uint32_t> shown;
    ASSERT_TRUE(eventually([&] {
        shown = x().pixels(window, scaled(picture_place().x()), scaled(picture_place().y()), size,
                           size);
        return shown.size() == std::size_t(size) * size &&
               std::count(shown.begin(), shown.end(), 0xFFFFFFu) > size * size * 3 / 4;
    })) << "the run's picture did not appear";
    std::string blurred;
    int black = 0;
    for (int row = 0; row < Picture::size; ++row)
        for (int column = 0; column < Picture::size; ++column) {
            const auto at = [&](int x, int y) {
                return shown[static_cast<std::size_t>(y) * size + static_cast<std::size_t>(x)];
            };
            const std::uint32_t colour = at(scaled(column), scaled(row));
            bool uniform = colour == 0 || colour == 0xFFFFFF;
            for (int y = scaled(row); y < scaled(row + 1); ++y)
                for (int x = scaled(column); x < scaled(column + 1); ++x)
                    uniform = uniform && at(x, y) == colour;
            if (!uniform && blurred.size() < 200)
                blurred += " (" + std::to_string(column) + ", " + std::to_string(row) + ")";
            if (colour == 0 && column > 0 && row > 0 && column < 199 && row < 199)
                ++black;
        }
    EXPECT_EQ(blurred, "") << "pixels not shown as blocks of their own colour";
    EXPECT_GT(black, 0) << "no circle and no points";
    x().close(window);
    expect_normal_end();
}

// Moved to a monitor of 144 dpi (as far as Wine can show it: told so, with no new place for the
// window), the controls take their places and fonts at 144 dpi, and Tab still goes its way.
TEST_F(WineProgram, FollowsAChangeOfDotsPerInch) {
    ASSERT_TRUE(desktop->tell_dpi_changed("Form1", 144)) << "the window did not answer";
    struct ShownDpi {
        ShownDpi() { shown_dpi = 144; }
        ~ShownDpi() { shown_dpi = 96; }
    } at_144;
    ASSERT_TRUE(eventually([&] {
        now = report();
        return find(now, "Edit1") != nullptr;
    })) << "Edit1 is not where it lies at 144 dpi";
    for (const Control& control : controls()) {
        const ReportedWindow* child = find(now, control.name);
        ASSERT_NE(child, nullptr) << control.name;
        if (!control.sized_to_text) {
            EXPECT_EQ(child->place, scaled(control.place)) << control.name;
        } else {
            EXPECT_NEAR(child->place.height(), scaled(control.place.height()), scaled(4))
                << control.name << ": the caption's font did not follow";
        }
    }
    x().press(XK_Tab);
    EXPECT_TRUE(focus_reaches("Button1")) << "the focus is in " << focus_in(now);
    x().press(XK_Tab);
    EXPECT_TRUE(focus_reaches("Edit2")) << "the focus is in " << focus_in(now);
    x().close(window);
    expect_normal_end();
}

INSTANTIATE_TEST_SUITE_P(Scales, WineProgramAtDpi,
                         ::testing::Values(Named<int>{"Dpi96", 96}, Named<int>{"Dpi120", 120},
                                           Named<int>{"Dpi144", 144}, Named<int>{"Dpi192", 192}),
                         name_of_parameter<int>);

// Started where it can have no window (in a prefix whose desktop is up, but with no display of
// its own): it says which window it could not make and what the system said, and ends with exit
// code 1 at once.
TEST(WineProgramStart, WithoutAWindowSaysWhichAndWhyAndEnds) {
    use_desktop(small_screen);
    ASSERT_TRUE(desktop->failure().isEmpty()) << desktop->failure().toStdString();
    QProcess program;
    desktop->start_without_display(program, paths.program);
    ASSERT_TRUE(program.waitForFinished(patience_ms)) << "the program did not end";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1);
    const std::string said = program.readAllStandardError().toStdString();
    const std::string opening =
        "monte-carlo-pi: form layout: cannot create the window of Form1 (TForm1): the system's "
        "error ";
    EXPECT_TRUE(said.starts_with(opening)) << said;
    EXPECT_TRUE(said.ends_with("\n")) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    if (said.starts_with(opening)) {
        const std::string rest = said.substr(opening.size());
        EXPECT_TRUE(!rest.empty() && rest[0] >= '0' && rest[0] <= '9') << said;
    }
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 4) {
        std::cerr << "usage: " << argv[0]
                  << " [GoogleTest options] PROGRAM.exe WINDOW_REPORT.exe WINEPREFIX\n";
        return 2;
    }
    paths = {QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]),
             QString::fromLocal8Bit(argv[3])};
    ::testing::AddGlobalTestEnvironment(new DesktopEnvironment);
    return RUN_ALL_TESTS();
}
