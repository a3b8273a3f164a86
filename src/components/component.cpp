#include "component.h"

#include <QWidget>

namespace components {

bool TComponent::set_property(std::string_view name, const StoredValue& value) {
    QWidget& w = widget();
    if (name == "Left")
        w.move(integer_value(name, value), w.y());
    else if (name == "Top")
        w.move(w.x(), integer_value(name, value));
    else if (name == "Width")
        w.resize(integer_value(name, value), w.height());
    else if (name == "Height")
        w.resize(w.width(), integer_value(name, value));
    else if (name == "TabOrder")
        tab_order_ = integer_value(name, value);
    else if (name == "AccessibleName")
        w.setAccessibleName(QString::fromStdString(string_value(name, value)));
    else if (name == "AccessibleDescription")
        w.setAccessibleDescription(QString::fromStdString(string_value(name, value)));
    else
        return false;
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
