/*
 * Milliseconds since boot, time in suspend included, cut to the low 32 bits: the count wraps to 0
 * after 2^32 ms, about 49.7 days.
 */
#include "tick_count.h"

#include <ctime>

namespace estimation {

std::uint32_t milliseconds_since_boot() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const auto milliseconds = static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                              static_cast<std::uint64_t>(now.tv_nsec) / 1'000'000u;
    return static_cast<std::uint32_t>(milliseconds);
}

} // namespace estimation
