/*
 * Publishes the AVX2 path as a PathEntry: two thin wrappers instantiate the shared point loop and
 * the generator-only run with Avx2Path. On processors other than x86-64 the entry holds only a
 * description of the processor it needs.
 */
#include "entry.h"

#if defined(__x86_64__)
#include "avx2.h"
#include "generator_alone.h"
#endif

namespace estimation::point_loop_detail {

#if defined(__x86_64__)
namespace {

[[MC_AVX2]] PointsResult plot_points(Mt19937& generator, std::int32_t radius, std::int32_t count,
                                     PixelGrid grid) {
    return run_point_loop<Avx2Path>(generator, radius, count, grid);
}

[[MC_AVX2]] std::uint32_t generate(Mt19937& generator, std::int64_t outputs) {
    return generate_alone<Avx2Path>(generator, outputs);
}

} // namespace

// Uses the same feature string as the wrappers' target attribute, so the two cannot drift apart.
const PathEntry avx2_entry{
    .plot_points = plot_points, .generate = generate, .instruction_sets = MC_AVX2_SETS};
#else
const PathEntry avx2_entry{.other_processor = "AVX2 (an x86-64 processor)"};
#endif

} // namespace estimation::point_loop_detail
