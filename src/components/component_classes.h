// The component classes a stored layout may name.
#pragma once

#include "component.h"

#include <memory>
#include <string_view>

namespace components {

class TForm;

// Creates a component of the class on the form, for the form to own; nullptr for an unknown class.
using ComponentFactory = std::unique_ptr<TComponent> (*)(TForm& owner);
ComponentFactory find_component_class(std::string_view class_name);

} // namespace components
