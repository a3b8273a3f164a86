/*
 * Runs the shared block loop with the portable kernel, with no target attribute, so baseline
 * instructions suffice.
 */
#include "point_loop_portable.h"

#include "point_loop_entries.h"

namespace estimation::point_loop_detail {

PointsResult plot_points_portable(Mt19937& generator, std::int32_t radius, std::int32_t count,
                                  PixelGrid grid) {
    return run_point_loop<PortablePath>(generator, radius, count, grid);
}

} // namespace estimation::point_loop_detail
