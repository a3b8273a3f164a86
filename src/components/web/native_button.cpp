/*
 * Makes the button's element and hands the page this object's address, which comes back through
 * mc_web_click to reach the derived class's deliver_click.
 */
#include "native_button.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, mc_dom_listen_for_clicks, (int element, void* button), {
    mcPage.listenForClicks(element, button);
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void mc_web_click(components::NativeButton* button) {
    button->deliver_click();
}

namespace components {

NativeButton::NativeButton(TForm& owner)
    : WebControl(owner, "button") {
    dom::set_attribute(element(), "type", "button");
    mc_dom_listen_for_clicks(element(), this);
}

} // namespace components
