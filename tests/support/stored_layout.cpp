/*
 * Turns the stored layout text into plain structs that tests can compare with live widgets. The
 * file is read and parsed into a tree of stored objects, and control_of flattens the form and each
 * of its direct children into a StoredControl, with defaults for what is not stored.
 * stored_main_window keeps the one result for the whole process, and the lookups by name and by
 * tab order work on that copy.
 */
#include "stored_layout.h"

#include "components/component_stream.h"
#include "components/layout_text.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testing_support {
namespace {

// The result points into object and is valid only as long as object is; null means the property is
// not stored.
const components::StoredValue* find(const components::StoredObject& object,
                                    std::string_view property) {
    for (const components::StoredProperty& stored : object.properties)
        if (stored.name == property)
            return &stored.value;
    return nullptr;
}

// A property of another kind counts as absent, so a caller cannot tell the two apart.
std::optional<int> integer(const components::StoredObject& object, std::string_view property) {
    const components::StoredValue* value = find(object, property);
    if (value == nullptr || value->kind != components::StoredValue::Kind::integer)
        return std::nullopt;
    return value->integer;
}

std::string string(const components::StoredObject& object, std::string_view property) {
    const components::StoredValue* value = find(object, property);
    return value != nullptr && value->kind == components::StoredValue::Kind::string ? value->text
                                                                                    : "";
}

// The form's size is its client area's; a control's is its own.
StoredControl control_of(const components::StoredObject& object, std::string_view width,
                         std::string_view height) {
    // The values stand in the order of StoredControl's fields, which this initialization relies
    // on: a field added or moved there needs the same change here. TabOrder stays optional because
    // 0 is a valid place in the order, whereas a missing coordinate becomes 0.
    return {object.class_name,
            object.name,
            integer(object, "Left").value_or(0),
            integer(object, "Top").value_or(0),
            integer(object, width).value_or(0),
            integer(object, height).value_or(0),
            integer(object, "TabOrder"),
            string(object, "Caption"),
            string(object, "Text"),
            string(object, "AccessibleName"),
            string(object, "AccessibleDescription")};
}

StoredWindow read_main_window() {
    // Binary mode hands the parser the bytes as they are stored, with no translation of line ends.
    std::ifstream in(MC_MAIN_WINDOW_LAYOUT, std::ios::binary);
    if (!in)
        throw std::runtime_error(MC_MAIN_WINDOW_LAYOUT ": cannot read");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const components::StoredObject form = components::parse_layout_text(text);
    StoredWindow window{control_of(form, "ClientWidth", "ClientHeight"), {}};
    for (const components::StoredObject& child : form.children)
        window.controls.push_back(control_of(child, "Width", "Height"));
    return window;
}

} // namespace

const StoredControl& StoredWindow::control(std::string_view name) const {
    for (const StoredControl& control : controls)
        if (control.name == name)
            return control;
    throw std::out_of_range("no control " + std::string(name) + " in the stored layout");
}

std::vector<std::string> StoredWindow::tab_order() const {
    std::vector<const StoredControl*> reached;
    for (const StoredControl& control : controls)
        if (control.tab_order)
            reached.push_back(&control);
    // Dereferencing tab_order is valid because the loop above kept only controls that have one.
    // Stored orders 2, none, 0 give the third control, then the first; equal orders keep their
    // creation order.
    std::ranges::stable_sort(reached, {}, [](const StoredControl* c) { return *c->tab_order; });
    std::vector<std::string> names;
    for (const StoredControl* control : reached)
        names.push_back(control->name);
    return names;
}

const StoredWindow& stored_main_window() {
    // Initialized on the first call. If reading throws, the static stays uninitialized and the
    // next call tries again.
    static const StoredWindow window = read_main_window();
    return window;
}

} // namespace testing_support
