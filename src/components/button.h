// A push button: neither default nor cancel; a click, by mouse or by Space or Enter while it has
// the focus, raises OnClick.
#pragma once

#include "component.h"

#include <QPushButton>

namespace components {

class TButton : public QPushButton, public TComponent {
public:
    explicit TButton(QWidget* parent);
    QWidget& widget() override { return *this; }

    std::string Caption() const { return text().toStdString(); }
    void SetCaption(std::string_view caption);

    bool set_property(std::string_view name, const StoredValue& value) override;
    bool set_event(std::string_view name, const Handler& handler) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    // Where a click reaches the program: whatever its handler raises is reported here.
    void deliver_click();

    Handler on_click_;
};

} // namespace components
