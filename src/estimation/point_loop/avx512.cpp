#include "entry.h"

#if defined(__x86_64__)
#include "avx512.h"
#include "generator_alone.h"
#endif

namespace estimation::point_loop_detail {

#if defined(__x86_64__)
namespace {

[[MC_AVX512]] PointsResult plot_points(Mt19937& generator, std::int32_t radius, std::int32_t count,
                                       PixelGrid grid) {
    return run_point_loop<Avx512Path>(generator, radius, count, grid);
}

[[MC_AVX512]] std::uint32_t generate(Mt19937& generator, std::int64_t outputs) {
    return generate_alone<Avx512Path>(generator, outputs);
}

} // namespace

const PathEntry avx512_entry{plot_points, generate};
#else
const PathEntry avx512_entry{.other_processor = "AVX-512 (an x86-64 processor)"};
#endif

} // namespace estimation::point_loop_detail
