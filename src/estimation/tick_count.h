// The millisecond counter that seeds the generator.
#pragma once

#include <cstdint>

namespace estimation {

// Milliseconds since the system started, wrapping at 32 bits: CLOCK_BOOTTIME on Linux, GetTickCount
// on Windows.
std::uint32_t milliseconds_since_boot();

// What Randomize reads: milliseconds_since_boot() unless a test fixed another source.
using TickSource = std::uint32_t (*)();
std::uint32_t tick_count();
void set_tick_source(TickSource source);

} // namespace estimation
