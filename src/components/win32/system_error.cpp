/*
 * Turns a system error code into one line of UTF-8, falling back to the bare number when the
 * system has no text for it.
 */
#include "system_error.h"

#include "wide_text.h"

#include <string_view>
#include <windows.h>

namespace components {

std::string system_error_text(unsigned long code) {
    const std::string number = "the system's error " + std::to_string(code);
    if (code == 0)
        return number + " (it gave no reason)";
    wchar_t* text = nullptr;
    // The system allocates the buffer, hence the cast and the LocalFree below; inserts such as %1
    // stay as they are, as no arguments are passed.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring_view message(text, text != nullptr ? length : 0);
    // The system ends its texts with a line break.
    while (!message.empty() &&
           (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' '))
        message.remove_suffix(1);
    const std::string result = message.empty() ? number : number + ": " + utf8_text(message);
    if (text != nullptr)
        LocalFree(text);
    return result;
}

} // namespace components
