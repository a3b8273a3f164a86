// The AVX2 path: eight words regenerated and tempered at a time; the words class eight points at
// a time by 16-bit multiplies, every other class four at a time in 64-bit lanes. Every function
// says it uses AVX2, so including this header compiles nothing else for AVX2.
#pragma once

#include "driver.h"

#include <immintrin.h>

namespace estimation::point_loop_detail {

// The path's instruction sets: the target attribute of each of its functions, its entry and any
// other user, and what the entry asks the processor for.
#define MC_AVX2_SETS "avx2,popcnt"
#define MC_AVX2 gnu::target(MC_AVX2_SETS)

struct Avx2 {
    [[MC_AVX2]] static __m256i load(const std::uint32_t* p) {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    }

    [[MC_AVX2]] static void store(std::uint32_t* p, __m256i v) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
    }

    // The compiler's vectoriser, with AVX2, regenerates the words eight at a time, with AVX2's
    // 32-bit multiply for the matrix.
    [[MC_AVX2]] static void regenerate(std::array<std::uint32_t, Mt19937::state_size>& state) {
        Mt19937::regenerate<Mt19937::OddTerm::multiplied>(state);
    }

    // Eight outputs; Flip is xor-ed in at the end (2^31: the outputs read as signed s).
    template <std::uint32_t Flip = 0>
    [[MC_AVX2]] static __m256i temper8(__m256i y) {
        y = _mm256_xor_si256(y, _mm256_srli_epi32(y, Mt19937::tempering_u));
        y = _mm256_xor_si256(
            y, _mm256_and_si256(_mm256_slli_epi32(y, Mt19937::tempering_s),
                                _mm256_set1_epi32(static_cast<int>(Mt19937::tempering_b))));
        y = _mm256_xor_si256(
            y, _mm256_and_si256(_mm256_slli_epi32(y, Mt19937::tempering_t),
                                _mm256_set1_epi32(static_cast<int>(Mt19937::tempering_c))));
        y = _mm256_xor_si256(y, _mm256_srli_epi32(y, Mt19937::tempering_l));
        if constexpr (Flip != 0)
            y = _mm256_xor_si256(y, _mm256_set1_epi32(static_cast<int>(Flip)));
        return y;
    }

    // The window test of eight tempered outputs, one bit each in order. With the top bit flipped
    // on both sides a signed compare orders them unsigned.
    struct WindowTest {
        __m256i first;
        __m256i span;

        [[MC_AVX2]] WindowTest(const Window& w, bool flipped)
            : first(_mm256_set1_epi64x(static_cast<std::int64_t>(
                  (std::uint64_t{w.first_x} | std::uint64_t{w.first_y} << 32) ^
                  (flipped ? 0 : 0x8000'0000'8000'0000u))))
            , span(_mm256_set1_epi64x(static_cast<std::int64_t>(
                  (std::uint64_t{w.span_x} | std::uint64_t{w.span_y} << 32) ^
                  0x8000'0000'8000'0000u))) {}

        [[MC_AVX2]] unsigned operator()(__m256i t) const {
            const __m256i off = _mm256_cmpgt_epi32(_mm256_sub_epi32(t, first), span);
            return ~static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(off))) & 0xFFu;
        }
    };

    // Points outside the circle, counted in vector lanes (the compare masks, -1 each, subtracted)
    // until the block ends: at most 312 a lane.
    struct Tally32 {
        __m256i lanes;
        [[MC_AVX2]] Tally32()
            : lanes(_mm256_setzero_si256()) {}
        [[MC_AVX2]] void add(__m256i mask) { lanes = _mm256_sub_epi32(lanes, mask); }
        [[MC_AVX2]] std::int64_t count() const {
            const __m256i sum =
                _mm256_add_epi64(_mm256_cvtepu32_epi64(_mm256_castsi256_si128(lanes)),
                                 _mm256_cvtepu32_epi64(_mm256_extracti128_si256(lanes, 1)));
            return Tally64::sum(sum);
        }
    };
    struct Tally64 {
        __m256i lanes;
        [[MC_AVX2]] Tally64()
            : lanes(_mm256_setzero_si256()) {}
        [[MC_AVX2]] void add(__m256i mask) { lanes = _mm256_sub_epi64(lanes, mask); }
        [[MC_AVX2]] static std::int64_t sum(__m256i v) {
            const __m128i half =
                _mm_add_epi64(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
            return _mm_cvtsi128_si64(half) + _mm_extract_epi64(half, 1);
        }
        [[MC_AVX2]] std::int64_t count() const { return sum(lanes); }
    };
};

// The words class, eight points from sixteen outputs read as signed s = h 2^16 + l: the
// lower-word multiplier pairs l with m and h with 0, the upper one l with 0 and h with m, so a
// multiply-add and a high multiply leave h m + floor(l m / 2^16) in each lane; the offsets,
// packed to (x, y) word pairs (packs keeps each 128 bits' pairs together), are squared and summed
// by one multiply-add.
struct Avx2WordMapping {
    static constexpr int points = 8;
    static constexpr std::uint32_t flip = 0x8000'0000u;
    using Tally = Avx2::Tally32;
    __m256i lower_multiplier;
    __m256i upper_multiplier;
    __m256i radius_squared32;
    Avx2::WindowTest window;

    [[MC_AVX2]] Avx2WordMapping(const Params& p, const Window& w)
        : lower_multiplier(_mm256_set1_epi32(static_cast<int>(p.multiplier)))
        , upper_multiplier(_mm256_set1_epi32(static_cast<int>(p.multiplier << 16)))
        , radius_squared32(_mm256_set1_epi32(static_cast<int>(p.radius_squared)))
        , window(w, true) {}

    [[MC_AVX2]] __m256i offsets(__m256i s) const {
        return _mm256_srai_epi32(_mm256_add_epi32(_mm256_madd_epi16(s, upper_multiplier),
                                                  _mm256_mulhi_epu16(s, lower_multiplier)),
                                 16);
    }

    template <bool Paint>
    [[MC_AVX2]] std::uint64_t step(const std::uint32_t* w, std::uint32_t* tempered,
                                   Tally& tally) const {
        const __m256i s0 = Avx2::temper8<flip>(Avx2::load(w));
        const __m256i s1 = Avx2::temper8<flip>(Avx2::load(w + 8));
        const __m256i pairs = _mm256_packs_epi32(offsets(s0), offsets(s1));
        tally.add(_mm256_cmpgt_epi32(_mm256_madd_epi16(pairs, pairs), radius_squared32));
        if constexpr (!Paint)
            return 0;
        Avx2::store(tempered, s0);
        Avx2::store(tempered + 8, s1);
        return window(s0) | window(s1) << 8;
    }
};

// Four points from eight outputs in 64-bit lanes: d in the lower half of each (see
// biased_round_up), which the signed multiplies read.
struct Avx2WideMapping {
    static constexpr int points = 4;
    static constexpr std::uint32_t flip = 0;
    using Tally = Avx2::Tally64;
    __m256i multiplier;
    __m256i biased_round_up;
    __m256i radius_squared;
    Avx2::WindowTest window;

    [[MC_AVX2]] Avx2WideMapping(const Params& p, const Window& w)
        : multiplier(_mm256_set1_epi64x(static_cast<std::int64_t>(p.multiplier)))
        , biased_round_up(_mm256_set1_epi64x(static_cast<std::int64_t>(p.biased_round_up())))
        , radius_squared(_mm256_set1_epi64x(static_cast<std::int64_t>(p.radius_squared)))
        , window(w, false) {}

    [[MC_AVX2]] __m256i offsets(__m256i u) const {
        return _mm256_srli_epi64(_mm256_add_epi64(_mm256_mul_epu32(u, multiplier), biased_round_up),
                                 32);
    }

    template <bool Paint>
    [[MC_AVX2]] std::uint64_t step(const std::uint32_t* w, std::uint32_t* tempered,
                                   Tally& tally) const {
        const __m256i u = Avx2::temper8(Avx2::load(w));
        const __m256i x = offsets(u);
        const __m256i y = offsets(_mm256_srli_epi64(u, 32));
        // y^2 > R^2 - x^2 cannot overflow.
        const __m256i outside = _mm256_cmpgt_epi64(
            _mm256_mul_epi32(y, y), _mm256_sub_epi64(radius_squared, _mm256_mul_epi32(x, x)));
        std::uint64_t on_picture = 0;
        tally.add(outside);
        if constexpr (Paint) {
            on_picture = window(u);
            Avx2::store(tempered, u);
        }
        return on_picture;
    }
};

// The generator alone: eight tempered outputs at a time folded by xor.
struct Avx2Lanes {
    static constexpr std::size_t words = 8;
    __m256i folded;
    [[MC_AVX2]] Avx2Lanes()
        : folded(_mm256_setzero_si256()) {}
    [[MC_AVX2]] void fold(const std::uint32_t* w) {
        folded = _mm256_xor_si256(folded, Avx2::temper8(Avx2::load(w)));
    }
    [[MC_AVX2]] std::uint32_t all() const {
        alignas(32) std::uint32_t lanes[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), folded);
        std::uint32_t all = 0;
        for (const std::uint32_t lane : lanes)
            all ^= lane;
        return all;
    }
};

// The path: the wide arithmetic, four points at a time, serves every class but the words; for the
// small negative radii and the pairs classes it costs about as much as sixteen-bit pairs would.
struct Avx2Path : Avx2 {
    template <RadiusClass C>
    using Mapping = std::conditional_t<C == RadiusClass::words, Avx2WordMapping, Avx2WideMapping>;
    using Lanes = Avx2Lanes;
};

} // namespace estimation::point_loop_detail
