/*
 * Instantiates the shared block loop with the AVX-512 mappings and exports it beside the
 * generator; other processors get an entry without functions.
 */
#include "entry.h"

#if defined(__x86_64__)
#include "avx512.h"

namespace estimation::point_loop_detail {
namespace {

[[MC_AVX512]] PointsResult plot_points(Mt19937& generator, std::int32_t radius, std::int32_t count,
                                       PixelGrid grid) {
    return run_point_loop<Avx512Path>(generator, radius, count, grid);
}

} // namespace

const PathEntry avx512_entry{
    .plot_points = plot_points, .generate = generate_avx512, .instruction_sets = MC_AVX512_SETS};

} // namespace estimation::point_loop_detail
#else
namespace estimation::point_loop_detail {
// No sets are listed, so first_missing() returns nullptr here too; only other_processor and the
// null functions show the path cannot run.
const PathEntry avx512_entry{.other_processor = "AVX-512 (an x86-64 processor)"};
}
#endif
