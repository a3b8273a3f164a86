// A one-line edit box.
#pragma once

#include "native_edit.h"

#include <string>
#include <string_view>

namespace components {

class TForm;

// Never delivers a NUL: one typed, pasted or set is dropped.
class TEdit : public NativeEdit {
public:
    explicit TEdit(TForm& owner)
        : NativeEdit(owner) {}

    std::string Text() const;
    void SetText(std::string_view text);

    bool set_property(std::string_view name, const StoredValue& value) override;
};

} // namespace components
