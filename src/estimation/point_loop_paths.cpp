// Which point-loop paths this processor runs, and the choice between them.
#include "point_loop.h"
#include "point_loop_entries.h"

namespace estimation {

using namespace point_loop_detail;

const char* path_name(PointLoopPath path) {
    switch (path) {
    case PointLoopPath::avx2:
        return "avx2";
    case PointLoopPath::avx512:
        return "avx512";
    case PointLoopPath::portable:
        // Leaves the switch for the final return, which also names any value outside the
        // enumerators.
        break;
    }
    return "portable";
}

// Returns null when this processor can run the path, otherwise the first feature found lacking.
const char* missing_feature(PointLoopPath path) {
    if (path == PointLoopPath::portable)
        return nullptr;
#if defined(__x86_64__)
    if (!__builtin_cpu_supports("avx2"))
        return "AVX2";
    if (!__builtin_cpu_supports("popcnt"))
        return "POPCNT";
    // The AVX-512 path needs both features above as well, so only it goes on to the tests below.
    if (path == PointLoopPath::avx2)
        return nullptr;
    if (!__builtin_cpu_supports("avx512f"))
        return "AVX-512F";
    if (!__builtin_cpu_supports("avx512bw"))
        return "AVX-512BW";
    if (!__builtin_cpu_supports("avx512vnni"))
        return "AVX-512 VNNI";
    return nullptr;
#else
    return path == PointLoopPath::avx2 ? "AVX2 (an x86-64 processor)"
                                       : "AVX-512 (an x86-64 processor)";
#endif
}

// Checks nothing itself: pass only a path for which missing_feature returns null, or the processor
// may meet an instruction it lacks. Off x86-64 every path runs the portable loop.
PointsResult plot_points_on(PointLoopPath path, Mt19937& generator, std::int32_t radius,
                            std::int32_t count, PixelGrid grid) {
#if defined(__x86_64__)
    if (path == PointLoopPath::avx512)
        return plot_points_avx512(generator, radius, count, grid);
    if (path == PointLoopPath::avx2)
        return plot_points_avx2(generator, radius, count, grid);
#endif
    (void)path;
    return plot_points_portable(generator, radius, count, grid);
}

PointLoopPath fastest_point_loop_path() {
    // Worked out once, on the first call, then reused. The order is the preference: a processor
    // with AVX2 and POPCNT but no AVX-512 VNNI gets avx2.
    static const PointLoopPath fastest =
        missing_feature(PointLoopPath::avx512) == nullptr ? PointLoopPath::avx512
        : missing_feature(PointLoopPath::avx2) == nullptr ? PointLoopPath::avx2
                                                          : PointLoopPath::portable;
    return fastest;
}

PointsResult plot_points_fast(Mt19937& generator, std::int32_t radius, std::int32_t count,
                              PixelGrid grid) {
    return plot_points_on(fastest_point_loop_path(), generator, radius, count, grid);
}

} // namespace estimation
