/*
 * Runs the shared block loop with the AVX-512 kernel; the target attribute lists the instruction
 * sets the processor must have.
 */
#include "point_loop_avx512.h"

#include "point_loop_entries.h"

namespace estimation::point_loop_detail {

[[gnu::target("avx512f,avx512bw,avx512vnni,avx2,popcnt")]] PointsResult
plot_points_avx512(Mt19937& generator, std::int32_t radius, std::int32_t count, PixelGrid grid) {
    return run_point_loop<Avx512Path>(generator, radius, count, grid);
}

} // namespace estimation::point_loop_detail
