// Each path's entry, defined in its own file with its own instruction set.
#pragma once

#include "point_loop.h"

namespace estimation::point_loop_detail {

PointsResult plot_points_portable(Mt19937& generator, std::int32_t radius, std::int32_t count,
                                  PixelGrid grid);
#if defined(__x86_64__)
PointsResult plot_points_avx2(Mt19937& generator, std::int32_t radius, std::int32_t count,
                              PixelGrid grid);
PointsResult plot_points_avx512(Mt19937& generator, std::int32_t radius, std::int32_t count,
                                PixelGrid grid);
#endif

} // namespace estimation::point_loop_detail
