// The Wine program tests' shared desktop, the stored window as Wine shows it, and their main.
//
// Usage: wine_program_tests [GoogleTest options] PROGRAM.exe WINDOW_REPORT.exe WINEPREFIX
// (scripts/windows-test.sh runs it after the Windows build).
#include "wine_program_fixture.h"

#include <gtest/gtest.h>
#include <iostream>
#include <string>
#include <vector>

namespace wine_program {

// Set by main before RUN_ALL_TESTS; use_desktop reads it, so no desktop can be made earlier.
Paths paths;
WineDesktop* desktop = nullptr;

// Only the screen's size decides on reuse; failure() is not looked at here, so callers check it,
// as WineProgram::SetUp does.
void use_desktop(QSize screen) {
    if (desktop != nullptr && desktop->screen() == screen)
        return;
    // The old desktop ends before the new one starts in the same prefix; a reference got from its
    // x() ends with it.
    delete desktop;
    desktop = new WineDesktop(paths.prefix, paths.window_report, screen);
}

int shown_dpi = 96;
int scaled(int layout_pixels) {
    // Adding 48, half of 96, makes the truncating division round: at 120 dpi, 7 gives 888 / 96 = 9
    // (8.75 exactly). This holds for pixels from 0 up.
    return (layout_pixels * shown_dpi + 48) / 96; // rounded to the nearest, as the program does
}
// Width and height are scaled by themselves, so an end may lie a pixel off its own scaled place:
// at 120 dpi, x 2 and width 2 end at 3 + 3 = 6, but scaled(4) is 5.
QRect scaled(const QRect& layout) {
    return {scaled(layout.x()), scaled(layout.y()), scaled(layout.width()),
            scaled(layout.height())};
}

Control shown(const StoredControl& stored) {
    // The values follow the order of Control's members; a class not named below keeps nullptr and
    // its caption.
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
    // Built once, in unscaled layout pixels, so that a later change of shown_dpi still counts:
    // name_of scales at each call.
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

// The result points into report.children and is valid only until that report is assigned anew or
// ends.
const ReportedWindow* find(const WindowReport& report, const std::string& name) {
    for (const ReportedWindow& child : report.children)
        if (name_of(child) == name)
            return &child;
    return nullptr;
}

std::string text_of(const WindowReport& report, const std::string& name) {
    const ReportedWindow* child = find(report, name);
    // A missing control reads "(no Edit1)", not "", so a wait for an empty text cannot pass on it.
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

namespace {

class DesktopEnvironment : public ::testing::Environment {
public:
    void SetUp() override { use_desktop(small_screen); }
    void TearDown() override {
        delete desktop;
        desktop = nullptr;
    }
};

} // namespace
} // namespace wine_program

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // InitGoogleTest has taken its own options out of argv, which leaves the program's name and
    // three paths.
    if (argc != 4) {
        std::cerr << "usage: " << argv[0]
                  << " [GoogleTest options] PROGRAM.exe WINDOW_REPORT.exe WINEPREFIX\n";
        return 2;
    }
    wine_program::paths = {QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]),
                           QString::fromLocal8Bit(argv[3])};
    ::testing::AddGlobalTestEnvironment(new wine_program::DesktopEnvironment);
    return RUN_ALL_TESTS();
}
