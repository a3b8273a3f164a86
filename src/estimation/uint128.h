// Exact unsigned integers of 128 bits, for products wider than 64 bits: the compiler's own type
// where it has one (64-bit targets), two 64-bit halves elsewhere (32-bit targets).
#pragma once

#if defined(__SIZEOF_INT128__)

namespace estimation {

__extension__ using uint128 = unsigned __int128;

} // namespace estimation

#else

#include "portable_uint128.h"

namespace estimation {

using uint128 = PortableUint128;

} // namespace estimation

#endif
