#include "tick_count.h"

#include <ctime>

namespace estimation {
namespace {
TickSource current_source = &milliseconds_since_boot;
} // namespace

std::uint32_t milliseconds_since_boot() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const auto milliseconds = static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                              static_cast<std::uint64_t>(now.tv_nsec) / 1'000'000u;
    return static_cast<std::uint32_t>(milliseconds);
}

std::uint32_t tick_count() {
    return current_source();
}

void set_tick_source(TickSource source) {
    current_source = source != nullptr ? source : &milliseconds_since_boot;
}

} // namespace estimation
