// The button as a push button that belongs to no form, so it is never a default button: a mouse
// click, or Space or Enter while it has the focus, clicks it.
#pragma once

#include "native_contract.h"
#include "native_control.h"

#include <string_view>

namespace components {

class NativeButton : public WebControl {
public:
    explicit NativeButton(TForm& owner);

    void set_native_caption(std::string_view caption) { dom::set_text(element(), caption); }
    // On the page's click event: by mouse, Space, or Enter (held down, it clicks once).
    virtual void deliver_click() = 0;
};

static_assert(native_button_contract<NativeButton>);

} // namespace components
