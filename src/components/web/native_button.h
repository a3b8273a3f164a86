// The button as a push button that belongs to no form, so it is never a default button: a mouse
// click, or Space or Enter while it has the focus, clicks it.
#pragma once

#include "native_control.h"

#include <string_view>

namespace components {

class NativeButton : public WebControl {
public:
    explicit NativeButton(TForm& owner);

    // The page saw a click on the button.
    void native_click() { deliver_click(); }

protected:
    void set_native_caption(std::string_view caption) { dom::set_text(element(), caption); }
    // A click by mouse or keyboard.
    virtual void deliver_click() = 0;
};

} // namespace components
