// A static text that sizes itself to its caption and has no background of its own.
#pragma once

#include "native_label.h"

#include <string>
#include <string_view>

namespace components {

class TForm;

class TLabel : public NativeLabel {
public:
    explicit TLabel(TForm& owner)
        : NativeLabel(owner)
        , owner_(owner) {}

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string_view caption);

    // FocusControl: the control this label names (a screen reader reads it as its label).
    // AccessibleNamePrefix: a label that shows a value is named "prefix caption".
    // Live (1): a screen reader speaks every new caption, wherever the focus is.
    bool set_property(std::string_view name, const StoredValue& value) override;
    void loaded() override;

private:
    TForm& owner_;
    std::string caption_;
    std::string accessible_prefix_;
    std::string focus_control_;
    bool live_ = false;
    bool loaded_ = false; // the stored caption is no change to announce
};

} // namespace components
