// The form as a frame on the page: a title bar with its caption above the client area, whose
// controls are elements placed at their bounds. The document takes the form's caption as its title.
#pragma once

#include "component.h"
#include "dom.h"
#include "native_contract.h"

#include <span>
#include <string_view>

namespace components {

class NativeForm : public TComponent {
public:
    NativeForm();
    ~NativeForm() override;

    dom::Element client_element() const { return client_; }
    // Shows the frame and puts the focus in the first control in tab order.
    void show_as_main_window();

    // The page makes the frame's elements with the form, whatever the name.
    void require_window(std::string_view) const {}

    void set_native_caption(std::string_view caption);
    // The frame stands where the page has room for it; the client area's size is the stored one.
    void set_client_area(const Bounds& client_area);
    // The controls in this order for Tab: the page's order of their elements, which is the order
    // Tab follows; the first one takes the focus.
    void set_tab_order(std::span<TComponent* const> tab_stops);

private:
    // The page's main landmark, holding the frame alone: it shows nothing of its own.
    dom::Element landmark_;
    dom::Element frame_;
    // The caption, the page's heading for assistive technology, looking as a title bar does.
    dom::Element title_;
    dom::Element client_;
    dom::Element first_stop_ = 0;
};

static_assert(native_form_contract<NativeForm>);

} // namespace components
