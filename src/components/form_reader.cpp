/*
 * Builds a form from a decoded layout. The whole stream is decoded before the form is touched;
 * then the form's own properties are set, the controls are created in stored order, and loaded()
 * is called once all of them exist. The form's published fields and the stored controls must match
 * one to one. An error after decoding leaves the form partly built.
 */
#include "form_reader.h"

#include "component_classes.h"
#include "form.h"
#include "resource.h"

#include <algorithm>
#include <set>
#include <string>

namespace components {
namespace {

std::string describe(const TComponent& component, std::string_view class_name) {
    return component.Name() + " (" + std::string(class_name) + ")";
}

void set_properties(TForm& form, TComponent& component, std::string_view class_name,
                    const std::vector<StoredProperty>& properties) {
    for (const auto& property : properties) {
        const std::string& name = property.name;
        const StoredValue& value = property.value;
        if (value.kind != StoredValue::Kind::handler) {
            if (!component.set_property(name, value))
                throw LayoutError("form layout: " + describe(component, class_name) +
                                  " has no property " + name);
            continue;
        }
        const auto methods = form.published_methods();
        const auto method = std::find_if(methods.begin(), methods.end(),
                                         [&](const auto& m) { return m.name == value.text; });
        if (method == methods.end())
            throw LayoutError("form layout: " + std::string(form.class_name()) +
                              " has no handler " + value.text);
        // The lambda copies the function pointer but holds only a reference to the form, so the
        // form must outlive the event.
        const auto call = method->call;
        if (!component.set_event(name, [&form, call](TComponent* Sender) { call(form, Sender); }))
            throw LayoutError("form layout: " + describe(component, class_name) + " has no event " +
                              name);
    }
}

} // namespace

void read_form(TForm& form, std::span<const std::byte> stream) {
    const StoredObject root = read_component_stream(stream);
    if (root.class_name != form.class_name())
        throw LayoutError("form layout: it is of class " + root.class_name + ", not " +
                          std::string(form.class_name()));
    // Must come before describe(), which reads the name back from the form.
    form.set_name(root.name);
    form.require_window(describe(form, root.class_name));
    set_properties(form, form, root.class_name, root.properties);

    const auto fields = form.published_fields();
    std::set<std::string_view> bound;
    std::vector<TComponent*> created;
    for (const StoredObject& child : root.children) {
        // Class, field and duplicate are checked before the factory runs, so a control refused by
        // these checks is never made.
        const ComponentFactory factory = find_component_class(child.class_name);
        if (factory == nullptr)
            throw LayoutError("form layout: unknown component class " + child.class_name + " of " +
                              child.name);
        const auto field = std::find_if(fields.begin(), fields.end(),
                                        [&](const auto& f) { return f.name == child.name; });
        if (field == fields.end())
            throw LayoutError("form layout: " + std::string(form.class_name()) + " has no field " +
                              child.name);
        if (!bound.insert(field->name).second)
            throw LayoutError("form layout: " + child.name + " is stored twice");
        std::unique_ptr<TComponent> made;
        // A LayoutError from the factory is raised again with the control's name and class put
        // before its text; other exceptions pass through.
        try {
            made = factory(form);
        } catch (const LayoutError& error) {
            throw LayoutError("form layout: cannot create the window of " + child.name + " (" +
                              child.class_name + "): " + error.what());
        }
        // The form owns the component before the next checks, so an error in them does not leak
        // it.
        TComponent& component = form.add_control(std::move(made));
        component.set_name(child.name);
        if (!field->bind(form, component))
            throw LayoutError("form layout: field " + child.name + " of " +
                              std::string(form.class_name()) + " is not a " + child.class_name);
        if (!child.children.empty())
            throw LayoutError("form layout: " + child.name + " cannot hold components");
        set_properties(form, component, child.class_name, child.properties);
        created.push_back(&component);
    }
    // The stored controls have each taken a different field by now, so this finds the fields left
    // without one.
    for (const auto& field : fields)
        if (!bound.contains(field.name))
            throw LayoutError("form layout: no component for field " + std::string(field.name) +
                              " of " + std::string(form.class_name()));
    // Kept until now because a TLabel looks up its FocusControl by name, and that control may be
    // stored after it. The form comes last, as it orders the tab stops of all its controls.
    for (TComponent* component : created)
        component->loaded();
    form.loaded();
}

} // namespace components

namespace components {

void read_form_resource(TForm& form) {
    std::string name(form.class_name());
    // Only a to z are raised, without the C library, so the current locale cannot change the
    // resource name.
    for (char& c : name)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    const std::optional<std::vector<std::byte>> bytes = read_resource(name);
    if (!bytes)
        throw LayoutError("the form layout resource " + name + " is missing");
    read_form(form, *bytes);
}

} // namespace components
