// The label as a standard static text, sized to its caption, with no background of its own: the
// form paints the window's background behind it.
#pragma once

#include "native_contract.h"
#include "native_control.h"

#include <string_view>

namespace components {

class NativeLabel : public Win32Control {
public:
    explicit NativeLabel(TForm& owner);

    bool has_background() const override { return false; }
    void set_dpi(int dpi) override {
        Win32Control::set_dpi(dpi);
        fit_caption();
    }
    // The control this label names, if any.
    const Win32Control* named_control() const { return named_; }

    void set_native_caption(std::string_view caption) { set_window_text(caption); }
    // Sized to the caption in the font at the form's dots per inch.
    void fit_caption();
    // An accessibility client reads a static text's changes itself.
    void announce_caption() {}
    // The form puts the label just before the control in its child windows' order, where an
    // accessibility client takes a static text for the name of the control after it.
    void name_control(TComponent& control) { named_ = dynamic_cast<Win32Control*>(&control); }

protected:
    Bounds screen_bounds() const override;

private:
    const Win32Control* named_ = nullptr;
    int fitted_width_ = -1; // on the screen; -1 before the first fit
    int fitted_height_ = -1;
};

static_assert(native_label_contract<NativeLabel>);

} // namespace components
