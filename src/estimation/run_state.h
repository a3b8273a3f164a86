// The state of the estimation run: it lives for the whole process and keeps its values between
// runs and after errors; nothing but a run changes it.
#pragma once

#include <cstdint>

namespace estimation {

inline std::int32_t R = 0; // radius; while the old square is erased, still the previous run's
inline std::int32_t N = 0; // number of points
inline std::int32_t M = 0; // points found inside or on the circle
inline std::int32_t I = 0; // number of the current point, counting from 1
inline double X = 0;       // offset of the current point from the centre; always a whole number
inline double Y = 0;

} // namespace estimation
