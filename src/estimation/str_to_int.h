// Text to integer, with the acceptance rules of the edit boxes' contents.
#pragma once

#include <cstdint>
#include <string_view>

namespace estimation {

// Reads a signed 32-bit integer: leading blanks and tabs, an optional sign, an optional base
// prefix ($, x, X, 0x, 0X hexadecimal; % binary; & octal) and digits up to the end of the text.
// Hexadecimal, binary and octal numbers may use the whole unsigned 32-bit range and are read as the
// signed value with the same bits. Raises EConvertError with the message
// "\"<text>\" is an invalid integer" for anything else, including texts over 255 characters.
std::int32_t StrToInt(std::string_view text);

} // namespace estimation
