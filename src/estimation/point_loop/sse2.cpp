/*
 * Instantiates the point loop and the generator-only loop for SSE2 and publishes both through one
 * table entry, which on other processors names the processor needed instead.
 */
#include "entry.h"

#if defined(__x86_64__)
#include "generator_alone.h"
#include "sse2.h"
#endif

namespace estimation::point_loop_detail {

#if defined(__x86_64__)
namespace {

// Internal linkage: another path's source can define the same names without a clash at link time.
PointsResult plot_points(Mt19937& generator, std::int32_t radius, std::int32_t count,
                         PixelGrid grid) {
    return run_point_loop<Sse2Path>(generator, radius, count, grid);
}

std::uint32_t generate(Mt19937& generator, std::int64_t outputs) {
    return generate_alone<Sse2Path>(generator, outputs);
}

} // namespace

const PathEntry sse2_entry{.plot_points = plot_points, .generate = generate};
#else
const PathEntry sse2_entry{.other_processor = "SSE2 (an x86-64 processor)"};
#endif

} // namespace estimation::point_loop_detail
