// The AVX2 path: eight words regenerated and tempered at a time; the words class eight points at
// a time by 16-bit multiplies, the pairs classes eight at a time from 64-bit products packed to
// 16-bit pairs, the wide classes four at a time in 64-bit lanes. Every function says it uses
// AVX2, so including this header compiles nothing else for AVX2.
#pragma once

#include "point_loop_driver.h"

#include <immintrin.h>

namespace estimation::point_loop_detail {

#define MC_AVX2 gnu::target("avx2,popcnt")

struct Avx2 {
    static constexpr std::size_t words = Mt19937::state_size;
    static constexpr std::size_t shift = 397;

    [[MC_AVX2]] static __m256i load(const std::uint32_t* p) {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    }

    [[MC_AVX2]] static void store(std::uint32_t* p, __m256i v) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
    }

    // The compiler's vectoriser, with AVX2, regenerates the words eight at a time.
    [[MC_AVX2]] static void regenerate(std::array<std::uint32_t, words>& state) {
        Mt19937::regenerate(state);
    }

    // Eight outputs; Flip is xor-ed in at the end (2^31: the outputs read as signed s).
    template <std::uint32_t Flip = 0>
    [[MC_AVX2]] static __m256i temper8(__m256i y) {
        y = _mm256_xor_si256(y, _mm256_srli_epi32(y, 11));
        y = _mm256_xor_si256(y,
                             _mm256_and_si256(_mm256_slli_epi32(y, 7),
                                              _mm256_set1_epi32(static_cast<int>(0x9D2C'5680u))));
        y = _mm256_xor_si256(y,
                             _mm256_and_si256(_mm256_slli_epi32(y, 15),
                                              _mm256_set1_epi32(static_cast<int>(0xEFC6'0000u))));
        y = _mm256_xor_si256(y, _mm256_srli_epi32(y, 18));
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

// The step of the classes whose offsets fit 16 bits: sixteen outputs (with Derived::flip), their
// offsets in (x, y) word pairs from Derived::pairs, squared and summed by one multiply-add.
template <class Derived>
struct Avx2PairedStep {
    static constexpr int points = 8;
    using Tally = Avx2::Tally32;

    template <bool Paint>
    [[MC_AVX2]] std::uint64_t step(const std::uint32_t* w, std::uint32_t* tempered,
                                   Tally& tally) const {
        const auto& mapping = static_cast<const Derived&>(*this);
        const __m256i t0 = Avx2::temper8<Derived::flip>(Avx2::load(w));
        const __m256i t1 = Avx2::temper8<Derived::flip>(Avx2::load(w + 8));
        const __m256i pairs = mapping.pairs(t0, t1);
        tally.add(_mm256_cmpgt_epi32(_mm256_madd_epi16(pairs, pairs), mapping.radius_squared32));
        if constexpr (!Paint)
            return 0;
        Avx2::store(tempered, t0);
        Avx2::store(tempered + 8, t1);
        return mapping.window(t0) | mapping.window(t1) << 8;
    }
};

// s = h 2^16 + l: the lower-word multiplier pairs l with m and h with 0, the upper one l with 0
// and h with m, so a multiply-add and a high multiply leave h m + floor(l m / 2^16) in each lane.
struct Avx2WordMapping : Avx2PairedStep<Avx2WordMapping> {
    static constexpr std::uint32_t flip = 0x8000'0000u;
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

    // packs keeps each 128 bits' (x, y) pairs together
    [[MC_AVX2]] __m256i pairs(__m256i s0, __m256i s1) const {
        return _mm256_packs_epi32(offsets(s0), offsets(s1));
    }
};

// The high halves of the 64-bit products u m (+ round_up when mirrored) of sixteen outputs,
// gathered, packed to 16 bits and put in (x, y) pair order, so one multiply-add squares and sums
// eight points.
template <bool Mirrored>
struct Avx2PairMapping : Avx2PairedStep<Avx2PairMapping<Mirrored>> {
    static constexpr std::uint32_t flip = 0;
    __m256i multiplier;
    __m256i round_up;
    __m256i middle16;
    __m256i radius_squared32;
    Avx2::WindowTest window;

    [[MC_AVX2]] Avx2PairMapping(const Params& p, const Window& w)
        : multiplier(_mm256_set1_epi64x(static_cast<std::int64_t>(p.multiplier)))
        , round_up(_mm256_set1_epi64x(static_cast<std::int64_t>(p.round_up)))
        , middle16(_mm256_set1_epi16(static_cast<short>(p.middle)))
        , radius_squared32(_mm256_set1_epi32(static_cast<int>(p.radius_squared)))
        , window(w, false) {}

    [[MC_AVX2]] __m256i product(__m256i outputs) const {
        const __m256i p = _mm256_mul_epu32(outputs, multiplier);
        return Mirrored ? _mm256_add_epi64(p, round_up) : p;
    }
    // The high halves of four products of even words and four of odd ones: x'0 x'1 y'0 y'1 in
    // each 128 bits.
    [[MC_AVX2]] __m256i high_halves(__m256i u) const {
        return _mm256_castps_si256(_mm256_shuffle_ps(
            _mm256_castsi256_ps(product(u)),
            _mm256_castsi256_ps(product(_mm256_shuffle_epi32(u, 0b1111'0101))), 0b1101'1101));
    }

    [[MC_AVX2]] __m256i pairs(__m256i u0, __m256i u1) const {
        const __m256i pair_order =
            _mm256_setr_epi8(0, 1, 4, 5, 2, 3, 6, 7, 8, 9, 12, 13, 10, 11, 14, 15, 0, 1, 4, 5, 2, 3,
                             6, 7, 8, 9, 12, 13, 10, 11, 14, 15);
        return _mm256_sub_epi16(
            _mm256_shuffle_epi8(_mm256_packus_epi32(high_halves(u0), high_halves(u1)), pair_order),
            middle16);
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

// The path: a mapping for each class, the pairs arithmetic serving the mirrored words too.
struct Avx2Path : Avx2 {
    template <RadiusClass C>
    using Mapping = std::conditional_t<
        C == RadiusClass::words, Avx2WordMapping,
        std::conditional_t<is_wide(C), Avx2WideMapping, Avx2PairMapping<is_mirrored(C)>>>;
};

#undef MC_AVX2

} // namespace estimation::point_loop_detail
