// The stored layout itself, pinned. The window's tests compare what they see with the stored
// layout, so a wrong place or tab order there would pass them all: here it is written out once.
// A control added to the layout is added here.
#include "../../support/stored_layout.h"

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
    EXPECT_EQ(window.form.caption, "Form1");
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

} // namespace
