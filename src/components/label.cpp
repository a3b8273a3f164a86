/*
 * Keeps a label's size and accessible name in step with its caption. Properties may arrive in
 * either order while the layout is read; loaded() then resolves the FocusControl name and lets
 * later captions of a Live label be announced.
 */
#include "label.h"

#include "form.h"

namespace components {

void TLabel::SetCaption(std::string_view caption) {
    caption_ = caption;
    set_native_caption(caption_);
    fit_caption();
    if (!accessible_prefix_.empty())
        set_accessible_name(accessible_prefix_ + " " + caption_);
    if (live_ && loaded_)
        announce_caption();
}

bool TLabel::set_property(std::string_view name, const StoredValue& value) {
    if (name == "Caption") {
        SetCaption(string_value(name, value));
        return true;
    }
    if (name == "AccessibleNamePrefix") {
        accessible_prefix_ = string_value(name, value);
        // Sets the caption again so the new prefix reaches the accessible name; the copy keeps the
        // argument from viewing the string being assigned.
        SetCaption(std::string(caption_));
        return true;
    }
    if (name == "FocusControl") {
        focus_control_ = string_value(name, value);
        return true;
    }
    if (name == "Live") {
        live_ = integer_value(name, value) != 0;
        return true;
    }
    return TComponent::set_property(name, value);
}

void TLabel::loaded() {
    fit_caption();
    loaded_ = true;
    if (focus_control_.empty())
        return;
    // Looked up only now, as the named control may be created after this label.
    TComponent* control = owner_.find_control(focus_control_);
    if (control == nullptr || control == this)
        throw LayoutError("form layout: the FocusControl of " + Name() + ", " + focus_control_ +
                          ", is not on its form");
    name_control(*control);
}

} // namespace components
