// The button as a standard push button that is never the default: Space, or Enter while it has
// the focus (the dialog keys), clicks it.
#pragma once

#include "native_contract.h"
#include "native_control.h"

#include <string_view>

namespace components {

class NativeButton : public Win32Control {
public:
    explicit NativeButton(TForm& owner);

    void command(unsigned short notification) override;
    // The plain look of a button that is not the default: the dialog keys give a focused push
    // button the default's frame and take it back when Tab moves the focus, but not when a click
    // puts the focus in an edit box.
    void look_not_default();

    void set_native_caption(std::string_view caption) { set_window_text(caption); }
    // On BN_CLICKED: a click by mouse, or by the dialog keys.
    virtual void deliver_click() = 0;
};

static_assert(native_button_contract<NativeButton>);

} // namespace components
