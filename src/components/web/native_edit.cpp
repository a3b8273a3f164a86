#include "native_edit.h"

namespace components {

NativeEdit::NativeEdit(TForm& owner)
    : WebControl(owner, "input") {
    dom::set_attribute(element(), "type", "text");
    // The page's own input: no suggestions of earlier entries, no spelling marks.
    dom::set_attribute(element(), "autocomplete", "off");
    dom::set_attribute(element(), "spellcheck", "false");
}

} // namespace components
