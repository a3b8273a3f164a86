/*
 * Holds a form's caption, client area and controls. While the layout is read, set_property passes
 * the caption to the window at once but only records the bounds; loaded() then places the window
 * and hands over the tab order.
 */
#include "form.h"

#include <algorithm>

namespace components {

TForm::~TForm() {
    // Each control leaves the list before it goes, so the window system's calls while it goes
    // meet only the controls that remain.
    while (!controls_.empty()) {
        // The move leaves an empty pointer for pop_back to remove; the control itself is destroyed
        // when last goes out of scope, after the list has shrunk.
        const std::unique_ptr<TComponent> last = std::move(controls_.back());
        controls_.pop_back();
    }
}

void TForm::SetCaption(std::string_view caption) {
    caption_ = caption;
    set_native_caption(caption_);
}

bool TForm::set_property(std::string_view name, const StoredValue& value) {
    if (name == "Caption")
        SetCaption(string_value(name, value));
    else if (name == "Left")
        client_area_.left = integer_value(name, value);
    else if (name == "Top")
        client_area_.top = integer_value(name, value);
    else if (name == "ClientWidth")
        client_area_.width = integer_value(name, value);
    else if (name == "ClientHeight")
        client_area_.height = integer_value(name, value);
    else
        return false;
    return true;
}

void TForm::set_bounds(const Bounds& client_area) {
    client_area_ = client_area;
    set_client_area(client_area_);
}

void TForm::loaded() {
    set_client_area(client_area_);
    std::vector<TComponent*> tab_stops;
    for (const auto& control : controls_)
        if (control->TabOrder() >= 0)
            tab_stops.push_back(control.get());
    // Negative orders were left out above, and the stable sort keeps creation order among equal
    // ones: controls with 2, -1, 0, 0 are chained as third, fourth, first.
    std::stable_sort(
        tab_stops.begin(), tab_stops.end(),
        [](const TComponent* a, const TComponent* b) { return a->TabOrder() < b->TabOrder(); });
    set_tab_order(tab_stops);
}

TComponent& TForm::add_control(std::unique_ptr<TComponent> control) {
    controls_.push_back(std::move(control));
    return *controls_.back();
}

// The earliest created control wins where a name repeats.
TComponent* TForm::find_control(std::string_view name) const {
    const auto found =
        std::find_if(controls_.begin(), controls_.end(),
                     [&](const std::unique_ptr<TComponent>& c) { return c->Name() == name; });
    return found != controls_.end() ? found->get() : nullptr;
}

} // namespace components
