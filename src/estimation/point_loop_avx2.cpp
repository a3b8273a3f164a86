/*
 * Instantiates the shared point loop for the AVX2 path.
 */
#include "point_loop_avx2.h"

#include "point_loop_entries.h"

namespace estimation::point_loop_detail {

// Without these target features, Avx2Path's functions could not be inlined into this caller.
[[gnu::target("avx2,popcnt")]] PointsResult
plot_points_avx2(Mt19937& generator, std::int32_t radius, std::int32_t count, PixelGrid grid) {
    return run_point_loop<Avx2Path>(generator, radius, count, grid);
}

} // namespace estimation::point_loop_detail
