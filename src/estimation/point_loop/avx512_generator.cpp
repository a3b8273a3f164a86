// The path's generator alone, compiled apart: its point loop is fastest at -O2, the generator at
// -O3, as the other paths have both.
#if defined(__x86_64__)
#include "avx512.h"
#include "generator_alone.h"

namespace estimation::point_loop_detail {

[[MC_AVX512]] std::uint32_t generate_avx512(Mt19937& generator, std::int64_t outputs) {
    return generate_alone<Avx512Path>(generator, outputs);
}

} // namespace estimation::point_loop_detail
#endif
