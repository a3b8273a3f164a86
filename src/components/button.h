// A push button: neither default nor cancel; a click, by mouse or by Space or Enter while it has
// the focus, raises OnClick.
#pragma once

#include "native_button.h"

#include <string>
#include <string_view>

namespace components {

class TForm;

class TButton : public NativeButton {
public:
    explicit TButton(TForm& owner)
        : NativeButton(owner) {}

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string_view caption);

    bool set_property(std::string_view name, const StoredValue& value) override;
    bool set_event(std::string_view name, const Handler& handler) override;

private:
    // Where a click reaches the program: whatever its handler raises is reported here.
    void deliver_click() override;

    std::string caption_;
    Handler on_click_;
};

} // namespace components
