#include "native_form.h"

#include "accessibility.h"
#include "form.h"

namespace components {

QWidget* parent_widget(TForm& owner) {
    return &owner;
}

NativeForm::NativeForm()
    : QtControl<QWidget>(nullptr) {
    install_accessibility();
}

void NativeForm::set_native_caption(std::string_view caption) {
    setWindowTitle(qt_text(caption));
}

void NativeForm::set_client_area(const Bounds& client_area) {
    setGeometry(client_area.left, client_area.top, client_area.width, client_area.height);
}

void NativeForm::set_tab_order(std::span<TComponent* const> tab_stops) {
    for (std::size_t i = 1; i < tab_stops.size(); ++i)
        QWidget::setTabOrder(dynamic_cast<QWidget*>(tab_stops[i - 1]),
                             dynamic_cast<QWidget*>(tab_stops[i]));
    if (!tab_stops.empty())
        dynamic_cast<QWidget*>(tab_stops.front())->setFocus();
}

TComponent& NativeForm::adopt(std::unique_ptr<TComponent> control) {
    return *control.release(); // a child widget: deleted with the form
}

} // namespace components
