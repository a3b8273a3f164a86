// On x86 processors, 64-bit and 32-bit alike, the hardware's long double is the 80-bit extended
// format itself: these convert between it and the program's own Extended bit for bit, so tests can
// compare the two and keep writing their values as long double literals. MC_HARDWARE_EXTENDED says
// whether they exist.
#pragma once

#if defined(__x86_64__) || defined(__i386__)
#define MC_HARDWARE_EXTENDED 1

#include "estimation/extended.h"
#include "estimation/float_to_str.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace estimation {

// Bytes 0-7 hold the significand, bytes 8-9 the sign and the exponent; the rest is padding.
inline Extended from_hardware(long double v) {
    unsigned char bytes[sizeof v];
    std::memcpy(bytes, &v, sizeof v);
    Extended result;
    std::memcpy(&result.significand, bytes, 8);
    std::uint16_t sign_and_exponent = 0;
    std::memcpy(&sign_and_exponent, bytes + 8, 2);
    result.negative = (sign_and_exponent & 0x8000) != 0;
    result.exponent = sign_and_exponent & 0x7FFF;
    return result;
}

inline long double to_hardware(Extended v) {
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &v.significand, 8);
    const auto sign_and_exponent =
        static_cast<std::uint16_t>(v.exponent | (v.negative ? 0x8000 : 0));
    std::memcpy(bytes + 8, &sign_and_exponent, 2);
    long double result = 0;
    std::memcpy(&result, bytes, sizeof result);
    return result;
}

// The long double nearest to v, as the hardware rounds.
inline long double to_long_double(uint128 v) {
#if defined(__SIZEOF_INT128__)
    return static_cast<long double>(v);
#else
    // Both halves are exact and the upper one's scaling too, so the sum is the one rounding.
    return static_cast<long double>(v.high()) * 0x1p64L + static_cast<long double>(v.low());
#endif
}

inline std::string FloatToStr(long double v) {
    return FloatToStr(from_hardware(v));
}

inline std::string FloatToStr(long double v, std::string_view separator) {
    return FloatToStr(from_hardware(v), separator);
}

} // namespace estimation

#endif
