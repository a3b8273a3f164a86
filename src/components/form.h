// A window whose controls are created from a stored layout. A form class publishes its fields and
// handlers by name, so the layout's components bind to the fields and its events to the handlers.
#pragma once

#include "component.h"
#include "native_form.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace components {

class TForm;

struct PublishedField {
    std::string_view name;
    // Stores the component in the field; false when it is not of the field's class.
    bool (*bind)(TForm& form, TComponent& component);
};

struct PublishedMethod {
    std::string_view name;
    void (*call)(TForm& form, TComponent* Sender);
};

template <class T>
struct member_pointer;
template <class Form, class Component>
struct member_pointer<Component * Form::*> {
    using form = Form;
    using component = Component;
};

// Entries of a form class's published tables: field<&TForm1::Edit1>, method<&TForm1::...>.
template <auto member>
bool field(TForm& form, TComponent& component) {
    using traits = member_pointer<decltype(member)>;
    auto* typed = dynamic_cast<typename traits::component*>(&component);
    if (typed == nullptr)
        return false;
    static_cast<typename traits::form&>(form).*member = typed;
    return true;
}

template <class Form, void (Form::*handler)(TComponent*)>
void method(TForm& form, TComponent* Sender) {
    (static_cast<Form&>(form).*handler)(Sender);
}

class TForm : public NativeForm {
public:
    // Destroys the controls, the last created first, before the window they are shown in.
    ~TForm() override;

    virtual std::string_view class_name() const = 0;
    virtual std::span<const PublishedField> published_fields() const = 0;
    virtual std::span<const PublishedMethod> published_methods() const = 0;

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string_view caption);

    // The stored bounds are those of the client area: Left, Top, ClientWidth, ClientHeight.
    bool set_property(std::string_view name, const StoredValue& value) override;
    // The client area, as stored; set_bounds puts it there at once.
    Bounds bounds() const override { return client_area_; }
    void set_bounds(const Bounds& client_area) override;
    // Places the window and chains the controls' tab order; the first one takes the focus.
    void loaded() override;

    // A control created on this form, which owns it from here on; returns it.
    TComponent& add_control(std::unique_ptr<TComponent> control);
    // The controls in the order they were created.
    std::span<const std::unique_ptr<TComponent>> controls() const { return controls_; }
    TComponent* find_control(std::string_view name) const;

private:
    std::string caption_;
    Bounds client_area_;
    std::vector<std::unique_ptr<TComponent>> controls_;
};

} // namespace components
