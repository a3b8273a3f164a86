// The point loop with AVX2 (the kernel is in point_loop_avx2_kernel.h), and the dispatcher that
// picks the fastest path the processor runs.
#include "point_loop_avx2_kernel.h"

namespace estimation {

using namespace point_loop_detail;

[[gnu::target("avx2")]] PointsResult plot_points_avx2(Mt19937& generator, std::int32_t radius,
                                                      std::int32_t count, PixelGrid grid) {
    return run_point_loop<Avx2Kernel>(generator, radius, count, grid);
}

[[gnu::target("avx2")]] std::uint32_t generate_avx2(Mt19937& generator, std::int64_t outputs) {
    auto& state = generator.state();
    __m256i folded = _mm256_setzero_si256();
    std::uint32_t tail = 0;
    for (; outputs > 0; outputs -= static_cast<std::int64_t>(words)) {
        Avx2Kernel::regenerate(state);
        const auto block = static_cast<std::size_t>(std::min<std::int64_t>(outputs, words));
        std::size_t i = 0;
        for (; i + 8 <= block; i += 8)
            folded = _mm256_xor_si256(folded, temper8(load(state.data() + i)));
        for (; i < block; ++i)
            tail ^= temper(state[i]);
        generator.set_index(block);
    }
    alignas(32) std::uint32_t lanes[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), folded);
    for (const std::uint32_t lane : lanes)
        tail ^= lane;
    return tail;
}

bool cpu_has_avx2() {
    return __builtin_cpu_supports("avx2");
}

PointsResult plot_points_fast(Mt19937& generator, std::int32_t radius, std::int32_t count,
                              PixelGrid grid) {
    static const auto path = cpu_has_avx512() ? &plot_points_avx512
                             : cpu_has_avx2() ? &plot_points_avx2
                                              : &plot_points_portable;
    return path(generator, radius, count, grid);
}

} // namespace estimation
