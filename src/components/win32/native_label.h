// The label as a standard static text, sized to its caption, with no background of its own: the
// form paints the window's background behind it.
#pragma once

#include "native_control.h"

#include <string_view>

namespace components {

class NativeLabel : public Win32Control {
public:
    explicit NativeLabel(TForm& owner);

    bool has_background() const override { return false; }

protected:
    // Shows the caption and sizes the label to it.
    void set_native_caption(std::string_view caption) {
        set_window_text(caption);
        fit_caption();
    }
    void fit_caption();
    // An accessibility client reads a static text's changes itself.
    void announce_caption() {}
    void name_control(TComponent&) {}
};

} // namespace components
