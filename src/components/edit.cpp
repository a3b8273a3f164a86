/*
 * Keeps NUL characters out of the edit box's text in both directions, and sends the stored Text
 * property through the same filter, leaving other names to TComponent.
 */
#include "edit.h"

#include <algorithm>

namespace components {

std::string TEdit::Text() const {
    std::string text = native_text();
    std::erase(text, '\0');
    return text;
}

void TEdit::SetText(std::string_view text) {
    std::string without_nul(text);
    std::erase(without_nul, '\0');
    set_native_text(without_nul);
}

bool TEdit::set_property(std::string_view name, const StoredValue& value) {
    if (name == "Text") {
        SetText(string_value(name, value));
        return true;
    }
    return TComponent::set_property(name, value);
}

} // namespace components
