// The form as a frame on the page: a title bar with its caption above the client area, whose
// controls are elements placed at their bounds. The document takes the form's caption as its title.
#pragma once

#include "component.h"
#include "dom.h"
#include "native_contract.h"

#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace components {

class NativeForm : public TComponent {
public:
    NativeForm();
    ~NativeForm() override;

    // The client area: where the stored layout puts it, relative to the page.
    Bounds bounds() const override { return client_area_; }
    void set_bounds(const Bounds& client_area) override { set_client_area(client_area); }
    void set_accessible_name(std::string_view) override {}
    void set_accessible_description(std::string_view) override {}

    dom::Element client_element() const { return client_; }
    // Shows the frame and puts the focus in the first control in tab order.
    void show_as_main_window();

    // The page makes the frame's elements with the form, whatever the name.
    void require_window(std::string_view) const {}

    void set_native_caption(std::string_view caption);
    void set_client_area(const Bounds& client_area);
    // The controls in this order for Tab: the page's order of their elements, which is the order
    // Tab follows; the first one takes the focus.
    void set_tab_order(std::span<TComponent* const> tab_stops);
    TComponent& adopt(std::unique_ptr<TComponent> control);

private:
    // The page's main landmark, holding the frame alone: it shows nothing of its own.
    dom::Element landmark_;
    dom::Element frame_;
    // The caption, the page's heading for assistive technology, looking as a title bar does.
    dom::Element title_;
    dom::Element client_;
    Bounds client_area_;
    dom::Element first_stop_ = 0;
    // Destroyed before the frame's elements go.
    std::vector<std::unique_ptr<TComponent>> controls_;
};

static_assert(native_form_contract<NativeForm>);

} // namespace components
