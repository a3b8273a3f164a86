// A component as an element of the page, placed absolutely in its form's client area.
#pragma once

#include "component.h"
#include "dom.h"

#include <string_view>

namespace components {

class TForm;

class WebControl : public TComponent {
public:
    // The element is made with the component's tag; its id becomes the component's name.
    WebControl(TForm& owner, std::string_view tag);
    ~WebControl() override;

    Bounds bounds() const override { return bounds_; }
    void set_bounds(const Bounds& bounds) override;
    void set_accessible_name(std::string_view name) override;
    void set_accessible_description(std::string_view description) override;

    dom::Element element() const { return element_; }

protected:
    // Takes the size the element's content gives it, keeping its place.
    void fit_to_content();

private:
    // The component is named before its stored properties are set, and every control stores its
    // place: the element takes the name as its id with its first bounds.
    void take_name_as_id();

    dom::Element element_;
    Bounds bounds_;
    bool has_id_ = false;
};

// The element of the form's client area, where its controls are placed.
dom::Element client_element(TForm& owner);

} // namespace components
