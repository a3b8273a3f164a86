// The button as a QPushButton that is never the default: Enter on the focused button clicks it
// as Space does.
#pragma once

#include "native_contract.h"
#include "native_control.h"

#include <QPushButton>
#include <string_view>

namespace components {

class NativeButton : public QtControl<QPushButton> {
public:
    explicit NativeButton(TForm& owner);

    void set_native_caption(std::string_view caption) { setText(qt_text(caption)); }
    // On QPushButton::clicked: a click by mouse, Space, or Enter as below.
    virtual void deliver_click() = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};

static_assert(native_button_contract<NativeButton>);

} // namespace components
