#include "edit.h"

#include <QValidator>

namespace components {
namespace {

// Takes every NUL out of what is typed, pasted or set, so the box's text never holds one.
class WithoutNul : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override {
        const auto before = input.left(position).count(QChar::Null);
        if (before > 0 || input.contains(QChar::Null)) {
            input.remove(QChar::Null);
            position -= static_cast<int>(before);
        }
        return Acceptable;
    }
};

} // namespace

TEdit::TEdit(QWidget* parent)
    : QLineEdit(parent) {
    setValidator(new WithoutNul(this));
}

void TEdit::SetText(std::string_view text) {
    setText(qt_text(text));
}

bool TEdit::set_property(std::string_view name, const StoredValue& value) {
    if (name == "Text") {
        SetText(string_value(name, value));
        return true;
    }
    return TComponent::set_property(name, value);
}

} // namespace components
