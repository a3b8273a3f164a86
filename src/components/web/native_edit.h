// The edit box as a one-line text input; Enter in it does nothing (it is in no form).
#pragma once

#include "native_contract.h"
#include "native_control.h"

#include <string>
#include <string_view>

namespace components {

class NativeEdit : public WebControl {
public:
    explicit NativeEdit(TForm& owner);

    // The input's value, which may hold a NUL pasted into it.
    std::string native_text() const { return dom::value(element()); }
    void set_native_text(std::string_view text) { dom::set_value(element(), text); }
};

static_assert(native_edit_contract<NativeEdit>);

} // namespace components
