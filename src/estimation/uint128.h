// Exact unsigned integers of 128 bits, for products wider than 64 bits.
#pragma once

#if !defined(__SIZEOF_INT128__)
#error "a compiler with a 128-bit integer type is needed (g++ and clang++ on 64-bit targets)"
#endif

namespace estimation {

__extension__ using uint128 = unsigned __int128;

} // namespace estimation
