/*
 * Ties a page element to its component's lifetime: the constructor creates it in the owner's
 * client area, the destructor removes it, and the setters work through the stored handle.
 */
#include "native_control.h"

namespace components {

WebControl::WebControl(TForm& owner, std::string_view tag)
    : element_(dom::create(tag, "", client_element(owner))) {}

WebControl::~WebControl() {
    dom::remove(element_);
}

void WebControl::set_bounds(const Bounds& bounds) {
    take_name_as_id();
    bounds_ = bounds;
    dom::set_bounds(element_, bounds.left, bounds.top, bounds.width, bounds.height);
}

void WebControl::set_accessible_name(std::string_view name) {
    dom::set_attribute(element_, "aria-label", name);
}

void WebControl::set_accessible_description(std::string_view description) {
    dom::set_description(element_, description);
}

void WebControl::take_name_as_id() {
    // An unnamed component is tried again at its next set_bounds; once set, the id no longer
    // follows the name.
    if (has_id_ || Name().empty())
        return;
    dom::set_attribute(element_, "id", Name());
    has_id_ = true;
}

void WebControl::fit_to_content() {
    const dom::Size size = dom::fit_content(element_);
    bounds_.width = size.width;
    bounds_.height = size.height;
}

} // namespace components
