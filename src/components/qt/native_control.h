// A component as a Qt widget: the widget is the control on the screen, its parent the form.
#pragma once

#include "component.h"
#include "qt_text.h"

#include <QWidget>

namespace components {

template <class Widget>
class QtControl : public Widget, public TComponent {
public:
    explicit QtControl(QWidget* parent)
        : Widget(parent) {}

    Bounds bounds() const override {
        const QRect g = Widget::geometry();
        return {.left = g.x(), .top = g.y(), .width = g.width(), .height = g.height()};
    }
    void set_bounds(const Bounds& b) override {
        Widget::move(b.left, b.top);
        Widget::resize(b.width, b.height);
    }
    void set_accessible_name(std::string_view name) override {
        Widget::setAccessibleName(qt_text(name));
    }
    void set_accessible_description(std::string_view description) override {
        Widget::setAccessibleDescription(qt_text(description));
    }
};

class TForm;
// The form as the parent of its controls.
QWidget* parent_widget(TForm& owner);

} // namespace components
