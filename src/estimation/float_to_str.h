// Number to text: the general format with 15 significant digits.
#pragma once

#include "extended.h"

#include <string>
#include <string_view>

namespace estimation {

// Writes v with 15 significant digits in fixed or exponential form, using decimal_separator().
// Digits come from the exact binary value and are rounded half away from zero; the fixed form then
// cuts, without rounding, to 15 digits.
std::string FloatToStr(Extended v);

// The same with an explicit separator.
std::string FloatToStr(Extended v, std::string_view separator);

} // namespace estimation
