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

// Qt's parent-child ownership makes the form own what it creates.
template <class Component>
TComponent& create(TForm& owner) {
    return *new Component(&owner);
}

constexpr std::array<std::pair<std::string_view, ComponentFactory>, 4> classes = {{
    {"TButton", &create<TButton>},
    {"TEdit", &create<TEdit>},
    {"TImage", &create<TImage>},
    {"TLabel", &create<TLabel>},
}};

} // namespace

ComponentFactory find_component_class(std::string_view class_name) {
    for (const auto& [name, factory] : classes)
        if (name == class_name)
            return factory;
    return nullptr;
}

} // namespace components
