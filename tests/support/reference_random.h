// Random(2R) - R and the points of a run the plain way, from std::mt19937 and exact 128-bit
// products: what the program's offsets, points and hits are compared with.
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

// One point at a time: one output per coordinate, X before Y, each point handed to visit(x, y);
// the result is how many lie in the circle (x^2 + y^2 <= R^2).
template <class Visit>
std::int32_t for_each_reference_point(std::mt19937& generator, std::int32_t radius,
                                      std::int32_t count, Visit visit) {
    std::int32_t hits = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int64_t x = reference_offset(generator, radius);
        const std::int64_t y = reference_offset(generator, radius);
        visit(x, y);
        if (int128{x} * x + int128{y} * y <= int128{radius} * radius)
            ++hits;
    }
    return hits;
}

} // namespace testing_support
