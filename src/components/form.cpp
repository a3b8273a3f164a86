#include "form.h"

#include "accessibility.h"

#include <algorithm>

namespace components {

TForm::TForm()
    : QWidget(nullptr) {
    install_accessibility();
}

void TForm::SetCaption(std::string_view caption) {
    setWindowTitle(qt_text(caption));
}

bool TForm::set_property(std::string_view name, const StoredValue& value) {
    if (name == "Caption")
        SetCaption(string_value(name, value));
    else if (name == "Left")
        client_area_.moveLeft(integer_value(name, value));
    else if (name == "Top")
        client_area_.moveTop(integer_value(name, value));
    else if (name == "ClientWidth")
        client_area_.setWidth(integer_value(name, value));
    else if (name == "ClientHeight")
        client_area_.setHeight(integer_value(name, value));
    else
        return false;
    return true;
}

void TForm::loaded() {
    setGeometry(client_area_);
    std::vector<TComponent*> tab_stops;
    std::copy_if(controls_.begin(), controls_.end(), std::back_inserter(tab_stops),
                 [](const TComponent* c) { return c->TabOrder() >= 0; });
    std::stable_sort(
        tab_stops.begin(), tab_stops.end(),
        [](const TComponent* a, const TComponent* b) { return a->TabOrder() < b->TabOrder(); });
    for (std::size_t i = 1; i < tab_stops.size(); ++i)
        QWidget::setTabOrder(&tab_stops[i - 1]->widget(), &tab_stops[i]->widget());
    if (!tab_stops.empty())
        tab_stops.front()->widget().setFocus();
}

} // namespace components
