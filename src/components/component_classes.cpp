/*
 * Maps the class names found in a stored layout to functions that create the component for its
 * owning form.
 */
#include "component_classes.h"

#include "button.h"
#include "edit.h"
#include "form.h"
#include "image.h"
#include "label.h"

#include <array>
#include <utility>

namespace components {
namespace {

template <class Component>
std::unique_ptr<TComponent> create(TForm& owner) {
    return std::make_unique<Component>(owner);
}

constexpr std::array<std::pair<std::string_view, ComponentFactory>, 4> classes = {{
    {"TButton", &create<TButton>},
    {"TEdit", &create<TEdit>},
    {"TImage", &create<TImage>},
    {"TLabel", &create<TLabel>},
}};

} // namespace

// The match is exact, including case; an unknown name gives null, which callers must check before
// calling.
ComponentFactory find_component_class(std::string_view class_name) {
    for (const auto& [name, factory] : classes)
        if (name == class_name)
            return factory;
    return nullptr;
}

} // namespace components
