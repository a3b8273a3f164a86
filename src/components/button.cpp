/*
 * Connects a native push button to its stored caption and click handler. The form reader sets both
 * by name, and the native side later calls deliver_click(), which turns anything the handler
 * throws into an error report.
 */
#include "button.h"

#include "application.h"

namespace components {

void TButton::SetCaption(std::string_view caption) {
    caption_ = caption;
    set_native_caption(caption_);
}

bool TButton::set_property(std::string_view name, const StoredValue& value) {
    if (name == "Caption") {
        SetCaption(string_value(name, value));
        return true;
    }
    // Names unknown here may still be common ones, such as Left.
    return TComponent::set_property(name, value);
}

bool TButton::set_event(std::string_view name, const Handler& handler) {
    if (name != "OnClick")
        return false;
    on_click_ = handler;
    return true;
}

void TButton::deliver_click() {
    // A button without a bound handler ignores clicks.
    if (!on_click_)
        return;
    // No exception may pass through the window system's event loop.
    try {
        on_click_(this);
    } catch (const estimation::Exception& error) {
        Application().HandleException(error);
    } catch (const std::exception& error) {
        Application().HandleException(error.what());
    } catch (...) {
        Application().HandleException("Unknown error");
    }
}

} // namespace components
