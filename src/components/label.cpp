#include "label.h"

namespace components {

TLabel::TLabel(QWidget* parent)
    : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(false);
}

void TLabel::SetCaption(std::string_view caption) {
    setText(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
    adjustSize();
}

bool TLabel::set_property(std::string_view name, const StoredValue& value) {
    if (name == "Caption") {
        SetCaption(string_value(name, value));
        return true;
    }
    return TComponent::set_property(name, value);
}

} // namespace components
