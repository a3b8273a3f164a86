/*
 * Reads ticks through one replaceable function pointer, which falls back to the boot counter on
 * null.
 */
#include "tick_count.h"

namespace estimation {
namespace {
TickSource current_source = &milliseconds_since_boot;
} // namespace

std::uint32_t tick_count() {
    return current_source();
}

void set_tick_source(TickSource source) {
    current_source = source != nullptr ? source : &milliseconds_since_boot;
}

} // namespace estimation
