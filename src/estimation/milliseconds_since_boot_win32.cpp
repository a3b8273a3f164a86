/*
 * Milliseconds since Windows started, wrapping to 0 after about 49.7 days.
 */
#include "tick_count.h"

#include <windows.h>

namespace estimation {

std::uint32_t milliseconds_since_boot() {
    return GetTickCount();
}

} // namespace estimation
