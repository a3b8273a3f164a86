#include "edit.h"

namespace components {

void TEdit::SetText(std::string_view text) {
    setText(qt_text(text));
}

bool TEdit::set_property(std::string_view name, const StoredValue& value) {
    if (name == "Text") {
        SetText(string_value(name, value));
        return true;
    }
    return TComponent::set_property(name, value);
}

} // namespace components
