// The Windows program's window under Wine: as stored, with its icon; its close box; a start
// where it can have no window.
#include "wine_program_fixture.h"

#include <QProcess>
#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wine_program {
namespace {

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

TEST_F(WineProgram, TheCloseBoxEndsItWithExitCodeZero) {
    x().close(window);
    expect_normal_end();
}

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
} // namespace wine_program
