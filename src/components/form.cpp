/*
 * Keeps a form's caption, client bounds and list of controls while a layout is read into it. A
 * caption reaches the window at once, but the bounds arrive one property at a time and are applied
 * together in loaded(). That call also works out the tab order, so it must follow the properties
 * and the controls.
 */
#include "form.h"

#include <algorithm>

namespace components {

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

void TForm::loaded() {
    set_client_area(client_area_);
    std::vector<TComponent*> tab_stops;
    std::copy_if(controls_.begin(), controls_.end(), std::back_inserter(tab_stops),
                 [](const TComponent* c) { return c->TabOrder() >= 0; });
    // Controls with equal numbers keep the order they were added in: with 2, -1, 0, 2 the third
    // comes first, then the first and the fourth.
    std::stable_sort(
        tab_stops.begin(), tab_stops.end(),
        [](const TComponent* a, const TComponent* b) { return a->TabOrder() < b->TabOrder(); });
    set_tab_order(tab_stops);
}

TComponent& TForm::add_control(std::unique_ptr<TComponent> control) {
    TComponent& added = adopt(std::move(control));
    // A plain pointer beside the ownership that adopt() took; the order of adding is kept.
    controls_.push_back(&added);
    return added;
}

TComponent* TForm::find_control(std::string_view name) const {
    const auto found = std::find_if(controls_.begin(), controls_.end(),
                                    [&](const TComponent* c) { return c->Name() == name; });
    return found != controls_.end() ? *found : nullptr;
}

} // namespace components
