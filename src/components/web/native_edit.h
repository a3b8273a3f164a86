// The edit box as a one-line text input; Enter in it does nothing (it is in no form).
#pragma once

#include "native_contract.h"
#include "native_control.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace components {

class NativeEdit : public WebControl {
public:
    explicit NativeEdit(TForm& owner);

    // A NUL pasted into the input is dropped, as the other window systems drop it.
    std::string native_text() const {
        std::string text = dom::value(element());
        std::erase(text, '\0');
        return text;
    }
    void set_native_text(std::string_view text) { dom::set_value(element(), text); }
};

static_assert(native_edit_contract<NativeEdit>);

} // namespace components
