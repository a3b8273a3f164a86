#include "native_button.h"

#include <windows.h>

namespace components {

NativeButton::NativeButton(TForm& owner)
    : Win32Control(owner, L"BUTTON", BS_PUSHBUTTON) {}

void NativeButton::command(unsigned short notification) {
    if (notification == BN_CLICKED)
        deliver_click();
}

} // namespace components
