// What every component of a form is: a named control whose stored properties and events can be set
// by the form reader. The properties' meaning lives here; what a control is on the screen comes
// from the window system's side (the native_*.h headers of the chosen back end, which
// native_contract.h describes).
#pragma once

#include "component_stream.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace components {

// A control's place, relative to its form's client area, in pixels.
struct Bounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Bounds&, const Bounds&) = default;
};

class TComponent {
public:
    using Handler = std::function<void(TComponent* Sender)>;

    TComponent() = default;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;
    virtual ~TComponent() = default;

    const std::string& Name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    int TabOrder() const { return tab_order_; }

    // Sets a stored property: false when this class has none of that name; raises LayoutError
    // when the value is of the wrong kind. Left, Top, Width, Height, TabOrder, AccessibleName and
    // AccessibleDescription (what a screen reader announces) are common to all.
    virtual bool set_property(std::string_view name, const StoredValue& value);
    // Binds an event to its handler: false when this class has no such event.
    virtual bool set_event(std::string_view name, const Handler& handler);
    // Called once all properties are set.
    virtual void loaded() {}

    // The window system's side, given by each back end's native control (a form's by TForm: its
    // client area).
    virtual Bounds bounds() const = 0;
    virtual void set_bounds(const Bounds& bounds) = 0;
    // What a screen reader announces for the control. A back end whose window system keeps such
    // a name and description for a control overrides these; where the system's accessibility
    // reads the control's own text instead, they do nothing.
    virtual void set_accessible_name(std::string_view) {}
    virtual void set_accessible_description(std::string_view) {}

protected:
    std::int32_t integer_value(std::string_view property, const StoredValue& value) const;
    const std::string& string_value(std::string_view property, const StoredValue& value) const;

private:
    std::string name_;
    int tab_order_ = -1;
};

} // namespace components
