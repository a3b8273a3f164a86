// The program's window as src/ui/Unit1.layout stores it, read with the layout reader the build
// compiles it with: the tests compare what they see with the stored layout rather than restate
// it, so a control added there is checked without a test to edit. Only the layout's own test
// (tests/ui/qt/stored_layout_test.cpp) pins what it holds.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

struct StoredControl {
    std::string class_name; // TEdit
    std::string name;       // Edit1
    // A control's place in the client area; the form's client area on the screen.
    int left = 0, top = 0, width = 0, height = 0;
    std::optional<int> tab_order; // only the controls the keyboard reaches with Tab
    std::string caption;          // "" where none is stored
    std::string text;             // an edit box's text
    std::string accessible_name;  // "" where none is stored
    std::string accessible_description;

    template <typename Rect>
    Rect bounds() const {
        return Rect(left, top, width, height);
    }
};

struct StoredWindow {
    StoredControl form;
    std::vector<StoredControl> controls; // in creation order

    // The control of that name; raises std::out_of_range when there is none.
    const StoredControl& control(std::string_view name) const;
    // The names of the controls with a TabOrder, in that order.
    std::vector<std::string> tab_order() const;
};

// The program's main window, read once; raises std::runtime_error where the file cannot be read
// and components::LayoutError where its text is damaged.
const StoredWindow& stored_main_window();

} // namespace testing_support
