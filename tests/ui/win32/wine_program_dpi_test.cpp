// The Windows program under Wine at the dots per inch a user sets, and after a change of them.
#include "wine_program_fixture.h"

#include <X11/keysym.h>
#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wine_program {
namespace {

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
                   text_of(now, "Label5") != window_texts::Label5_caption;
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
    ASSERT_TRUE(desktop->tell_dpi_changed(window_texts::window_caption, 144))
        << "the window did not answer";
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

} // namespace
} // namespace wine_program
