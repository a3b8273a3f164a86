// On x86-64 the hardware's long double is the 80-bit extended format itself: these convert between
// it and the program's own Extended bit for bit, so tests can compare the two and keep writing
// their values as long double literals.
#pragma once

#if defined(__x86_64__)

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

inline std::string FloatToStr(long double v) {
    return FloatToStr(from_hardware(v));
}

inline std::string FloatToStr(long double v, std::string_view separator) {
    return FloatToStr(from_hardware(v), separator);
}

} // namespace estimation

#endif
