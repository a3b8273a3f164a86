/*
 * Creates a BUTTON window and turns its click notification into deliver_click.
 */
#include "native_button.h"

#include <windows.h>

namespace components {

NativeButton::NativeButton(TForm& owner)
    : Win32Control(owner, L"BUTTON", BS_PUSHBUTTON) {}

void NativeButton::command(unsigned short notification) {
    if (notification == BN_CLICKED)
        deliver_click();
}

void NativeButton::look_not_default() {
    // Only a button that has the default's frame gets the message, which also redraws it.
    if ((GetWindowLongPtrW(handle(), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
        SendMessageW(handle(), BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
}

} // namespace components
