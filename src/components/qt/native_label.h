// The label as a plain-text QLabel with no background of its own.
#pragma once

#include "native_contract.h"
#include "native_control.h"

#include <QLabel>
#include <string_view>

namespace components {

class NativeLabel : public QtControl<QLabel> {
public:
    explicit NativeLabel(TForm& owner);

    void set_native_caption(std::string_view caption) { setText(qt_text(caption)); }
    void fit_caption() { adjustSize(); }
    // Has a screen reader speak the new caption once the event being handled has been.
    void announce_caption();
    // The label names the control for a screen reader (its buddy, without a shortcut: the
    // caption has no mnemonic).
    void name_control(TComponent& control);
};

static_assert(native_label_contract<NativeLabel>);

} // namespace components
