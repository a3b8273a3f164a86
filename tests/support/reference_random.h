// Random(2R) - R the plain way, from std::mt19937 and the exact 128-bit product: what the
// program's offsets are compared with.
#pragma once

#include "int128.h"

#include <cstdint>
#include <random>

namespace testing_support {

inline std::int64_t reference_offset(std::mt19937& generator, std::int32_t radius) {
    std::int64_t n = 2 * std::int64_t{radius};
    if (n < 0) // Random: n < 0 is first increased by one, then the floor
        ++n;
    return static_cast<std::int64_t>((int128{generator()} * n) >> 32) - radius;
}

} // namespace testing_support
