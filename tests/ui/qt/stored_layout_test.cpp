// The stored layout itself, pinned. The window's tests compare what they see with the stored
// layout, so a wrong place or tab order there would pass them all: here it is written out once.
// A control added to the layout is added here.
#include "../../support/stored_layout.h"
#include "window_texts.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using testing_support::stored_main_window;
using testing_support::StoredControl;

struct Pinned {
    const char* class_name;
    const char* name;
    int left, top, width, height;
    std::optional<int> tab_order;
};

TEST(StoredLayout, HoldsTheWindowAsDesigned) {
    const testing_support::StoredWindow& window = stored_main_window();
    // The client area, on the screen.
    EXPECT_EQ(window.form.class_name, "TForm1");
    EXPECT_EQ(window.form.name, "Form1");
    EXPECT_EQ(window.form.caption, window_texts::window_caption);
    EXPECT_EQ(window.form.left, 238);
    EXPECT_EQ(window.form.top, 161);
    EXPECT_EQ(window.form.width, 402);
    EXPECT_EQ(window.form.height, 326);

    // The controls in creation order, each in the client area; the labels' sizes are those of
    // their captions at 96 dpi.
    const std::vector<Pinned> pinned = {
        {"TImage", "Image1", 12, 12, 200, 200, std::nullopt},
        {"TLabel", "Label1", 232, 16, 22, 16, std::nullopt},
        {"TEdit", "Edit1", 280, 12, 70, 23, 0},
        {"TLabel", "Label3", 232, 72, 21, 16, std::nullopt},
        {"TLabel", "Label5", 296, 72, 35, 16, std::nullopt},
        {"TButton", "Button1", 72, 232, 95, 30, 1},
        {"TEdit", "Edit2", 280, 40, 70, 23, 2},
        {"TLabel", "Label4", 235, 100, 25, 16, std::nullopt},
        {"TLabel", "Label6", 296, 96, 35, 16, std::nullopt},
        {"TLabel", "Label2", 232, 44, 24, 16, std::nullopt},
    };
    ASSERT_EQ(window.controls.size(), pinned.size());
    for (std::size_t i = 0; i < pinned.size(); ++i) {
        const StoredControl& stored = window.controls[i];
        const Pinned& expected = pinned[i];
        EXPECT_EQ(stored.class_name, expected.class_name) << expected.name;
        EXPECT_EQ(stored.name, expected.name);
        EXPECT_EQ(stored.left, expected.left) << expected.name;
        EXPECT_EQ(stored.top, expected.top) << expected.name;
        EXPECT_EQ(stored.width, expected.width) << expected.name;
        EXPECT_EQ(stored.height, expected.height) << expected.name;
        EXPECT_EQ(stored.tab_order, expected.tab_order) << expected.name;
    }
}

// What the window shows is pinned once, in tests/window_texts.json, for the tests of every back
// end, and the layout shows that. A caption and the name a screen reader says for it go together: a
// button is named by its caption, a label showing a result by its prefix and its caption, and in
// the page an edit box by its label's caption without the blanks it ends in.
TEST(StoredLayout, ShowsThePinnedTextsWithTheirAccessibleNames) {
    const std::string together =
        ": a caption changes with its accessible name, in src/ui/Unit1.layout (Caption, "
        "AccessibleName) and in tests/window_texts.json (caption, accessible_name) alike";
    const testing_support::StoredWindow& window = stored_main_window();
    EXPECT_EQ(window.form.caption, window_texts::window_caption) << "Form1" << together;

    struct Texts {
        const char* name;
        const char* caption; // nullptr: the control shows none
        const char* accessible_name;
    };
    const std::vector<Texts> pinned = {
        {"Label1", window_texts::Label1_caption, window_texts::Label1_accessible_name},
        {"Label2", window_texts::Label2_caption, window_texts::Label2_accessible_name},
        {"Label3", window_texts::Label3_caption, window_texts::Label3_accessible_name},
        {"Label4", window_texts::Label4_caption, window_texts::Label4_accessible_name},
        {"Label5", window_texts::Label5_caption, window_texts::Label5_accessible_name},
        {"Label6", window_texts::Label6_caption, window_texts::Label6_accessible_name},
        {"Button1", window_texts::Button1_caption, window_texts::Button1_accessible_name},
        {"Edit1", nullptr, window_texts::Edit1_accessible_name},
        {"Edit2", nullptr, window_texts::Edit2_accessible_name},
        {"Image1", nullptr, window_texts::Image1_accessible_name},
    };
    for (const auto& [name, caption, accessible_name] : pinned) {
        const StoredControl& stored = window.control(name);
        EXPECT_EQ(stored.caption, caption != nullptr ? caption : "") << name << together;
        // A label showing a result stores no name: its prefix and its caption make it.
        if (!stored.accessible_name.empty()) {
            EXPECT_EQ(stored.accessible_name, accessible_name) << name << together;
        }
    }
    EXPECT_EQ(std::string(window_texts::Button1_accessible_name), window_texts::Button1_caption)
        << "Button1 is named by its caption" << together;
    struct Result {
        const char* caption;
        const char* prefix;
        const char* accessible_name;
    };
    for (const auto& [caption, prefix, accessible_name] :
         {Result{window_texts::Label5_caption, window_texts::Label5_accessible_name_prefix,
                 window_texts::Label5_accessible_name},
          Result{window_texts::Label6_caption, window_texts::Label6_accessible_name_prefix,
                 window_texts::Label6_accessible_name}}) {
        EXPECT_EQ(std::string(prefix) + " " + caption, accessible_name)
            << "a result is named by its prefix and its caption" << together;
    }
    const auto without_spaces = [](std::string text) {
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        return text;
    };
    EXPECT_EQ(without_spaces(window_texts::Label1_caption),
              window_texts::Edit1_accessible_name_in_the_page)
        << "the page names Edit1 by Label1's caption" << together;
    EXPECT_EQ(without_spaces(window_texts::Label2_caption),
              window_texts::Edit2_accessible_name_in_the_page)
        << "the page names Edit2 by Label2's caption" << together;
}

} // namespace
