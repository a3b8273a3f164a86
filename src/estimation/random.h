// The program's pseudo-random numbers: one MT19937 generator for the whole process.
#pragma once

#include "mt19937.h"

#include <cstdint>

namespace estimation {

// The generator Randomize seeds and Random draws from; before the first Randomize it holds the
// default seed.
inline Mt19937 generator;

// Reseeds the generator from the millisecond counter.
void Randomize();

// The upper 32 bits of the 64-bit product u x n, u the next output read as unsigned, after n < 0 is
// first increased by one: floor(u x n / 2^32). For n > 0 the result lies in 0 ... n - 1; Random(0)
// is 0. n is 64-bit so the run can pass 2 x R for every 32-bit radius; within the 32-bit range the
// mapping is the same. |n| must not exceed 2^32.
inline std::int64_t random_mapping(std::uint32_t u, std::int64_t n) {
    if (n < 0)
        ++n;
    // |u x n| < 2^64, so the product needs a sign and 64 bits of magnitude: split by sign.
    if (n >= 0)
        return static_cast<std::int64_t>((std::uint64_t{u} * static_cast<std::uint64_t>(n)) >> 32);
    const std::uint64_t magnitude = std::uint64_t{u} * (0u - static_cast<std::uint64_t>(n));
    // floor(-a / 2^32) = -ceil(a / 2^32)
    return -static_cast<std::int64_t>((magnitude >> 32) + ((magnitude & 0xFFFF'FFFFu) != 0));
}

inline std::int64_t Random(std::int64_t n) {
    return random_mapping(generator(), n);
}

} // namespace estimation
