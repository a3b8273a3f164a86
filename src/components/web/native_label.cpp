/*
 * Makes the label's element and passes two requests to the page: to speak a text, and to tie the
 * label to a control.
 */
#include "native_label.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, mc_dom_announce, (const char* text, int size), {
    mcPage.announce(UTF8ToString(text, size));
});
EM_JS(void, mc_dom_label, (int label, int control), { mcPage.label(label, control); });
// clang-format on

namespace components {

NativeLabel::NativeLabel(TForm& owner)
    : WebControl(owner, "span") {}

void NativeLabel::announce_caption() {
    // Without a spoken name of its own, the label is announced by its caption.
    const std::string& spoken = spoken_name_.empty() ? caption_ : spoken_name_;
    mc_dom_announce(spoken.data(), static_cast<int>(spoken.size()));
}

void NativeLabel::name_control(TComponent& control) {
    if (auto* named = dynamic_cast<WebControl*>(&control))
        mc_dom_label(element(), named->element());
}

} // namespace components
