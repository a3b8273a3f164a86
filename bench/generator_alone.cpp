/*
 * Measures pure generator throughput: whole state blocks are regenerated and tempered with the
 * chosen path's instructions, and the outputs are xored into one word. generate() picks a wrapper
 * compiled for that instruction set, and the wrapper instantiates generate_with() with the path's
 * regeneration and a matching Lanes accumulator. Xor ignores order and grouping, so the vector
 * width does not affect the folded value.
 */
#include "generator_alone.h"

#include "estimation/point_loop_portable.h"
#if defined(__x86_64__)
#include "estimation/point_loop_avx2.h"
#include "estimation/point_loop_avx512.h"
#endif

namespace bench {
namespace {

using namespace estimation;
using namespace estimation::point_loop_detail;

// Each path's regeneration and tempering over whole blocks (Lanes words at a time, folded into
// one vector), the words a partial block leaves over one by one.
template <class Path, class Lanes>
[[gnu::always_inline]] inline std::uint32_t generate_with(Mt19937& generator,
                                                          std::int64_t outputs) {
    auto& state = GeneratorAccess::words(generator);
    Lanes folded;
    std::uint32_t tail = 0;
    // Each pass consumes at most one state block. With 624 words of state, 1000 outputs take a
    // block of 624 and one of 376; zero outputs leave the generator untouched and return 0.
    for (; outputs > 0; outputs -= static_cast<std::int64_t>(Mt19937::state_size)) {
        Path::regenerate(state);
        const auto block =
            static_cast<std::size_t>(std::min<std::int64_t>(outputs, Mt19937::state_size));
        std::size_t i = 0;
        // Only full vectors are loaded here. With 16 lanes, a block of 376 gives 23 vectors and
        // leaves 8 words for the tail loop.
        for (; i + Lanes::words <= block; i += Lanes::words)
            folded.fold(state.data() + i);
        for (; i < block; ++i)
            tail ^= temper(state[i]);
        // After the last pass the index equals the words taken from that block, so the next draw
        // continues behind them.
        GeneratorAccess::set_index(generator, block);
    }
    return tail ^ folded.all();
}

// With one word per step the block always divides evenly, and the tail loop has nothing to do.
struct ScalarLanes {
    static constexpr std::size_t words = 1;
    std::uint32_t folded = 0;
    void fold(const std::uint32_t* w) { folded ^= temper(*w); }
    std::uint32_t all() const { return folded; }
};

#if defined(__x86_64__)
// The portable path tempers with SSE2 here.
struct Sse2Lanes {
    static constexpr std::size_t words = 4;
    __m128i folded = _mm_setzero_si128();
    void fold(const std::uint32_t* w) {
        folded = _mm_xor_si128(folded, Sse2::temper4<0>(Sse2::load(w)));
    }
    std::uint32_t all() const {
        alignas(16) std::uint32_t lanes[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes), folded);
        return lanes[0] ^ lanes[1] ^ lanes[2] ^ lanes[3];
    }
};
using PortableLanes = Sse2Lanes;
#else
using PortableLanes = ScalarLanes;
#endif

std::uint32_t generate_portable(Mt19937& generator, std::int64_t outputs) {
    return generate_with<Portable, PortableLanes>(generator, outputs);
}

#if defined(__x86_64__)
struct Avx2Lanes {
    static constexpr std::size_t words = 8;
    __m256i folded;
    // The zeroing intrinsic must sit in a function compiled for AVX2, hence an explicit
    // constructor carrying the target attribute instead of a member initializer.
    [[gnu::target("avx2,popcnt")]] Avx2Lanes()
        : folded(_mm256_setzero_si256()) {}
    [[gnu::target("avx2,popcnt")]] void fold(const std::uint32_t* w) {
        folded = _mm256_xor_si256(folded, Avx2::temper8(Avx2::load(w)));
    }
    [[gnu::target("avx2,popcnt")]] std::uint32_t all() const {
        // The aligned store requires the 32-byte alignment.
        alignas(32) std::uint32_t lanes[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), folded);
        std::uint32_t all = 0;
        for (const std::uint32_t lane : lanes)
            all ^= lane;
        return all;
    }
};

// generate_with() carries no target attribute itself: being always inlined, it takes on this
// function's, which lets the AVX2 calls inside it be inlined too.
[[gnu::target("avx2,popcnt")]] std::uint32_t generate_avx2(Mt19937& generator,
                                                           std::int64_t outputs) {
    return generate_with<Avx2, Avx2Lanes>(generator, outputs);
}

struct Avx512Lanes {
    static constexpr std::size_t words = 16;
    __m512i folded;
    [[gnu::target("avx512f,avx512bw,avx512vnni,avx2,popcnt")]] Avx512Lanes()
        : folded(_mm512_setzero_si512()) {}
    [[gnu::target("avx512f,avx512bw,avx512vnni,avx2,popcnt")]] void fold(const std::uint32_t* w) {
        folded = _mm512_xor_si512(folded, Avx512::temper16(Avx512::load(w)));
    }
    [[gnu::target("avx512f,avx512bw,avx512vnni,avx2,popcnt")]] std::uint32_t all() const {
        alignas(64) std::uint32_t lanes[16];
        _mm512_store_si512(lanes, folded);
        std::uint32_t all = 0;
        for (const std::uint32_t lane : lanes)
            all ^= lane;
        return all;
    }
};

[[gnu::target("avx512f,avx512bw,avx512vnni,avx2,popcnt")]] std::uint32_t
generate_avx512(Mt19937& generator, std::int64_t outputs) {
    return generate_with<Avx512, Avx512Lanes>(generator, outputs);
}
#endif

} // namespace

std::uint32_t generate(PointLoopPath path, Mt19937& generator, std::int64_t outputs) {
#if defined(__x86_64__)
    // Unless one of these tests matches, the portable path runs; off x86-64 it is the only one.
    if (path == PointLoopPath::avx512)
        return generate_avx512(generator, outputs);
    if (path == PointLoopPath::avx2)
        return generate_avx2(generator, outputs);
#endif
    (void)path;
    return generate_portable(generator, outputs);
}

} // namespace bench
