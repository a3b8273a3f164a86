// The decimal separator of the user's number format, read once at start-up.
#pragma once

#include <string>

namespace estimation {

// The separator FloatToStr writes; "." until set.
const std::string& decimal_separator();
void set_decimal_separator(std::string separator);

// The first character of the user's decimal separator, in UTF-8; "." when it cannot be read. On
// Linux the numeric locale's radix (LC_ALL, LC_NUMERIC, LANG), read without touching the process's
// global locale; on Windows the thread locale's LOCALE_SDECIMAL.
std::string locale_decimal_separator();

} // namespace estimation
