/*
 * Creates an EDIT window that scrolls sideways when the text outgrows it.
 */
#include "native_edit.h"

#include <windows.h>

namespace components {

NativeEdit::NativeEdit(TForm& owner)
    : Win32Control(owner, L"EDIT", ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE) {}

} // namespace components
