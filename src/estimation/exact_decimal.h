// The exact decimal expansion of a finite binary floating-point value.
#pragma once

#include "extended.h"

#include <string>

namespace estimation {

// |v| = 0.digits x 10^point, with digits non-empty and free of leading and trailing zeros.
struct ExactDecimal {
    std::string digits;
    int point = 0;
};

// Expands |v| for finite, non-zero v. Every binary fraction has a finite decimal expansion, so this
// is exact: m x 2^e is written as m x 5^-e x 10^e when e < 0.
ExactDecimal exact_decimal(Extended v);

// Rounds half away from zero to `keep` significant digits (keep may be zero or negative, counting
// from the first digit), returning exactly `keep` digits (none when keep <= 0 and nothing carries)
// and the point after any carry.
ExactDecimal round_half_away(const ExactDecimal& value, int keep);

} // namespace estimation
