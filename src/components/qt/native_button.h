// The button as a QPushButton that is never the default: Enter on the focused button clicks it
// as Space does.
#pragma once

#include "native_control.h"

#include <QPushButton>
#include <string_view>

namespace components {

class NativeButton : public QtControl<QPushButton> {
public:
    explicit NativeButton(TForm& owner);

protected:
    void set_native_caption(std::string_view caption) { setText(qt_text(caption)); }
    // A click by mouse or keyboard.
    virtual void deliver_click() = 0;

    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};

} // namespace components
