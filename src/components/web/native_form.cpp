/*
 * Builds the form as nested page elements and keeps their handles; set_tab_order records the
 * element that show_as_main_window later focuses, so it has to run first for the focus to be set.
 */
#include "native_form.h"

#include "form.h"
#include "native_control.h"

namespace components {

dom::Element client_element(TForm& owner) {
    return owner.client_element();
}

NativeForm::NativeForm()
    : landmark_(dom::create("main", "", 0))
    , frame_(dom::create("div", "", landmark_))
    , title_(dom::create("h1", "", frame_))
    , client_(dom::create("div", "", frame_)) {
    dom::set_attribute(frame_, "class", "form");
    dom::set_attribute(frame_, "role", "group");
    dom::set_attribute(title_, "class", "caption");
    dom::set_attribute(client_, "class", "client");
}

NativeForm::~NativeForm() {
    dom::remove(frame_);
    dom::remove(landmark_);
}

void NativeForm::show_as_main_window() {
    // An element that is not visible cannot take the focus, so the frame is shown first.
    dom::show(frame_);
    if (first_stop_ != 0)
        dom::focus(first_stop_);
}

void NativeForm::set_native_caption(std::string_view caption) {
    dom::set_text(title_, caption);
    dom::set_attribute(frame_, "aria-label", caption);
    dom::set_document_title(caption);
}

void NativeForm::set_client_area(const Bounds& client_area) {
    if (!Name().empty())
        dom::set_attribute(client_, "id", Name());
    dom::set_bounds(client_, 0, 0, client_area.width, client_area.height);
}

void NativeForm::set_tab_order(std::span<TComponent* const> tab_stops) {
    // Moving each stop to the end in turn leaves them in the span's order: children B, L, A with
    // stops A, B become L, A, B.
    for (TComponent* stop : tab_stops)
        if (auto* control = dynamic_cast<WebControl*>(stop))
            dom::append_again(control->element());
    // Stays 0, for no focus, when there are no stops or the first is no WebControl.
    first_stop_ = 0;
    if (!tab_stops.empty())
        if (auto* control = dynamic_cast<WebControl*>(tab_stops.front()))
            first_stop_ = control->element();
}

} // namespace components
