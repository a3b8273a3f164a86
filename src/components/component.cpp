/*
 * Applies the stored properties common to all controls. Derived classes try their own names first
 * and pass the rest to set_property(), whose false means that the name is unknown. The two value
 * helpers check the stored kind and raise LayoutError naming property and component.
 */
#include "component.h"

namespace components {

bool TComponent::set_property(std::string_view name, const StoredValue& value) {
    // Starts from the current place, so that setting Left alone keeps the other three values.
    Bounds b = bounds();
    if (name == "Left")
        b.left = integer_value(name, value);
    else if (name == "Top")
        b.top = integer_value(name, value);
    else if (name == "Width")
        b.width = integer_value(name, value);
    else if (name == "Height")
        b.height = integer_value(name, value);
    else if (name == "TabOrder")
        tab_order_ = integer_value(name, value);
    else if (name == "AccessibleName")
        set_accessible_name(string_value(name, value));
    else if (name == "AccessibleDescription")
        set_accessible_description(string_value(name, value));
    else
        return false;
    // The native control is touched only when a value really changed; TabOrder, for instance,
    // leaves it alone.
    if (b != bounds())
        set_bounds(b);
    return true;
}

bool TComponent::set_event(std::string_view, const Handler&) {
    return false;
}

std::int32_t TComponent::integer_value(std::string_view property, const StoredValue& value) const {
    if (value.kind != StoredValue::Kind::integer)
        throw LayoutError("property " + std::string(property) + " of " + name_ +
                          " must be an integer");
    return value.integer;
}

const std::string& TComponent::string_value(std::string_view property,
                                            const StoredValue& value) const {
    if (value.kind != StoredValue::Kind::string)
        throw LayoutError("property " + std::string(property) + " of " + name_ +
                          " must be a string");
    return value.text;
}

} // namespace components
