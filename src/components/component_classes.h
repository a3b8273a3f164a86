// The component classes a stored layout may name.
#pragma once

#include "component.h"

#include <string_view>

namespace components {

class TForm;

// Creates a component of the class on the form, owned by it; nullptr for an unknown class.
using ComponentFactory = TComponent& (*)(TForm& owner);
ComponentFactory find_component_class(std::string_view class_name);

} // namespace components
