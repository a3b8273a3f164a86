#include "label.h"

namespace components {

TLabel::TLabel(QWidget* parent)
    : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(false);
}

void TLabel::SetCaption(std::string_view caption) {
    setText(qt_text(caption));
    adjustSize();
    if (!accessible_prefix_.isEmpty())
        setAccessibleName(accessible_prefix_ + ": " + text());
}

bool TLabel::set_property(std::string_view name, const StoredValue& value) {
    if (name == "Caption") {
        SetCaption(string_value(name, value));
        return true;
    }
    if (name == "AccessibleNamePrefix") {
        accessible_prefix_ = QString::fromStdString(string_value(name, value));
        SetCaption(Caption());
        return true;
    }
    return TComponent::set_property(name, value);
}

} // namespace components
