// The edit box as a standard one-line edit control.
#pragma once

#include "native_contract.h"
#include "native_control.h"

#include <string>
#include <string_view>

namespace components {

class NativeEdit : public Win32Control {
public:
    explicit NativeEdit(TForm& owner);

    // The control hands back its text up to the first NUL, should one ever be among the
    // characters read.
    std::string native_text() const { return shown_text(); }
    void set_native_text(std::string_view text) { set_window_text(text); }
};

static_assert(native_edit_contract<NativeEdit>);

} // namespace components
