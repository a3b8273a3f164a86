#include "tick_count.h"

#include <emscripten.h>

// The browser's millisecond clock, wrapping at 32 bits: the wall-clock time at which the page
// started plus the monotonic time since, so it never runs backwards while the page is open and
// differs from one page load to the next.
// clang-format off
EM_JS(unsigned, mc_browser_milliseconds, (), {
    return Math.floor(performance.timeOrigin + performance.now()) >>> 0;
});
// clang-format on

namespace estimation {

std::uint32_t milliseconds_since_boot() {
    return mc_browser_milliseconds();
}

} // namespace estimation
