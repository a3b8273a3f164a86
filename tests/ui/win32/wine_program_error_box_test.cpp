// The Windows program's error box under Wine: its text, buttons and icon, OK and each way of
// Cancel, very long and reordering texts.
#include "../../support/error_box_texts.h"
#include "wine_program_fixture.h"

#include <QProcess>
#include <QString>
#include <X11/keysym.h>
#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wine_program {
namespace {

// The button pressed with both boxes empty: the error box for the empty radius text, answered
// OK; nothing is undone and a second press gives a second box.
TEST_F(WineProgram, TheEmptyRadiusBoxThenOkKeepsTheState) {
    WindowReport box;
    const unsigned long box_window = open_empty_radius_box(box);
    ASSERT_NE(box_window, 0u);

    // A standard message box, modal: the window is disabled while it is up.
    EXPECT_EQ(box.window.class_name, "#32770");
    EXPECT_EQ(box.window.text, window_texts::error_box_title);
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
    EXPECT_EQ(buttons, (std::vector<std::string>{window_texts::error_box_ok,
                                                 window_texts::error_box_cancel}));
    const ReportedWindow* ok = button_with_text(box, window_texts::error_box_ok);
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
    EXPECT_EQ(text_of(now, "Label5"), window_texts::Label5_caption);
    EXPECT_EQ(text_of(now, "Label6"), window_texts::Label6_caption);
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
    ASSERT_TRUE(desktop->set_text(window_texts::window_caption, edit_number, "7", 30000))
        << "no text set";
    ASSERT_TRUE(eventually([&] { return text_of(report(), "Edit1") == std::string(30000, '7'); }))
        << "the text is not in Edit1";
    WindowReport box;
    const unsigned long box_window = open_empty_radius_box(box);
    ASSERT_NE(box_window, 0u);

    const QRect screen(0, 0, 1024, 768);
    EXPECT_TRUE(screen.contains(box.window.place))
        << "the box at " << box.window.place.x() << ", " << box.window.place.y() << " is "
        << box.window.place.width() << " x " << box.window.place.height();
    for (const char* name : {window_texts::error_box_ok, window_texts::error_box_cancel}) {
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
    EXPECT_NE(unbroken.find("77" + std::string(window_texts::error_box_invalid_integer_after)),
              std::string::npos)
        << text;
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
    ASSERT_TRUE(desktop->set_text(window_texts::window_caption,
                                  static_cast<int>(edit - now.children.begin()), "7", 256))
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
        ASSERT_TRUE(desktop->set_text(window_texts::window_caption, edit_number,
                                      QString::fromUtf8(radius), 1));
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
        EXPECT_EQ(text, testing_support::invalid_integer_sentence(quoted) +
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
        const ReportedWindow* cancel = button_with_text(box, window_texts::error_box_cancel);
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

} // namespace
} // namespace wine_program
