// What every component of a form is: a named widget whose stored properties and events can be set
// by the form reader.
#pragma once

#include "component_stream.h"

#include <QString>
#include <functional>
#include <string>
#include <string_view>

class QWidget;

namespace components {

// The program's texts are UTF-8; Qt's are QString.
inline QString qt_text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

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

    virtual QWidget& widget() = 0;

    // Sets a stored property: false when this class has none of that name; raises LayoutError
    // when the value is of the wrong kind. Left, Top, Width, Height, TabOrder, AccessibleName and
    // AccessibleDescription (what a screen reader announces) are common to all.
    virtual bool set_property(std::string_view name, const StoredValue& value);
    // Binds an event to its handler: false when this class has no such event.
    virtual bool set_event(std::string_view name, const Handler& handler);
    // Called once all properties are set.
    virtual void loaded() {}

protected:
    std::int32_t integer_value(std::string_view property, const StoredValue& value) const;
    const std::string& string_value(std::string_view property, const StoredValue& value) const;

private:
    std::string name_;
    int tab_order_ = -1;
};

} // namespace components
