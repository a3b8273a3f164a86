// The Windows program's keys and focus under Wine: the tab order, Enter and Esc in an edit box,
// the button's default frame.
#include "wine_program_fixture.h"

#include <QProcess>
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wine_program {
namespace {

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
    EXPECT_EQ(text_of(now, "Label5"), window_texts::Label5_caption);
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

} // namespace
} // namespace wine_program
