#include "native_edit.h"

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

NativeEdit::NativeEdit(TForm& owner)
    : QtControl<QLineEdit>(parent_widget(owner)) {
    setValidator(new WithoutNul(this));
}

} // namespace components
