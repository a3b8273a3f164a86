// The Windows program's runs under Wine: the picture and the results on the screen, and a run
// with no points after one.
#include "../../support/error_box_texts.h"
#include "wine_program_fixture.h"

#include <X11/keysym.h>
#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wine_program {
namespace {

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
        return text_of(now, "Label5") != window_texts::Label5_caption &&
               text_of(now, "Label6") != window_texts::Label6_caption;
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
        return text_of(now, "Label5") != window_texts::Label5_caption;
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

} // namespace
} // namespace wine_program
