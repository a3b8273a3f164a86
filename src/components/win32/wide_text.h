// The program's texts are UTF-8; the Win32 API's are UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace components {

// Bytes that are no UTF-8, and halves of surrogate pairs alone, become U+FFFD.
std::wstring wide_text(std::string_view text);
std::string utf8_text(std::wstring_view text);

} // namespace components
