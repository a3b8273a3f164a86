/*
 * Instantiates the shared point loop and the generator-only benchmark for ScalarPath; callers
 * reach both through the entry's pointers.
 */
#include "scalar.h"

#include "entry.h"
#include "generator_alone.h"

namespace estimation::point_loop_detail {
namespace {

PointsResult plot_points(Mt19937& generator, std::int32_t radius, std::int32_t count,
                         PixelGrid grid) {
    return run_point_loop<ScalarPath>(generator, radius, count, grid);
}

std::uint32_t generate(Mt19937& generator, std::int64_t outputs) {
    return generate_alone<ScalarPath>(generator, outputs);
}

} // namespace

// Both pointers must stay set: paths.cpp falls back to this entry when a path's own plot_points is
// null.
const PathEntry scalar_entry{.plot_points = plot_points, .generate = generate};

} // namespace estimation::point_loop_detail
