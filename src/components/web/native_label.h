// The label as a text of the page, sized to its caption, with no background of its own.
#pragma once

#include "native_contract.h"
#include "native_control.h"

#include <string>
#include <string_view>

namespace components {

class NativeLabel : public WebControl {
public:
    explicit NativeLabel(TForm& owner);

    // What a screen reader says for the label when it announces it; the label's text is what it
    // reads in the page, and what names the control it labels.
    void set_accessible_name(std::string_view name) override { spoken_name_ = name; }

    void set_native_caption(std::string_view caption) {
        caption_ = caption;
        dom::set_text(element(), caption);
    }
    void fit_caption() { fit_to_content(); }
    // Has a screen reader speak the caption (its accessible name) through the page's live
    // region, which takes no focus.
    void announce_caption();
    // The label names the control for a screen reader; a click on it does nothing, as on the
    // desktop.
    void name_control(TComponent& control);

private:
    std::string caption_;
    std::string spoken_name_;
};

static_assert(native_label_contract<NativeLabel>);

} // namespace components
