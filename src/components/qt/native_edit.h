// The edit box as a QLineEdit that never holds a NUL: one typed or pasted is dropped.
#pragma once

#include "native_contract.h"
#include "native_control.h"

#include <QLineEdit>
#include <string>
#include <string_view>

namespace components {

class NativeEdit : public QtControl<QLineEdit> {
public:
    explicit NativeEdit(TForm& owner);

    std::string native_text() const { return text().toStdString(); }
    void set_native_text(std::string_view text) { setText(qt_text(text)); }
};

static_assert(native_edit_contract<NativeEdit>);

} // namespace components
