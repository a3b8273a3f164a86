// The AVX-512 path (F, BW and VNNI): the state regenerated sixteen aligned words at a time and
// tempered with three-input logic; the offsets taken by 16-bit multiplies for the words class
// (sixteen points at a time), by products in 64-bit lanes otherwise. Every function says which
// instruction sets it uses, so including this header compiles nothing else for them.
#pragma once

#include "driver.h"

#include <immintrin.h>

// GCC 12's AVX-512 intrinsics start some results from an undefined vector (`__Y = __Y`), which its
// uninitialised-value warnings flag wherever they are inlined; nothing of ours is concerned.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace estimation::point_loop_detail {

// The path's instruction sets: the target attribute of each of its functions, its entry and any
// other user, and what the entry asks the processor for, in this order.
#define MC_AVX512_SETS "avx2,popcnt,avx512f,avx512bw,avx512vnni"
#define MC_AVX512 gnu::target(MC_AVX512_SETS)

struct Avx512 {
    static constexpr std::size_t words = Mt19937::state_size;
    // select(mask, a, b) = mask ? a : b bit by bit; xor_and(a, b, c) = a ^ (b & c); xor3 = a ^ b ^
    // c.
    static constexpr int select_bits = 0xCA;
    static constexpr int xor_and = 0x78;
    static constexpr int xor3 = 0x96;

    [[MC_AVX512]] static __m512i load(const std::uint32_t* p) { return _mm512_loadu_si512(p); }

    // The state as 39 aligned vectors of sixteen words. Word i of the regeneration takes words i,
    // i + 1 and i + 397 (mod 624) as they stand when it is computed: the later ones not yet
    // regenerated, the earlier ones already. 397 = 24 x 16 + 13, so vector k takes vectors k and
    // k + 1 and, for the far words, vectors k + 24 and k + 25 (mod 39) joined 13 words in: every
    // load is aligned and no vector needs special treatment at the wrap.
    static constexpr std::size_t vectors = words / 16;
    static_assert(vectors * 16 == words && 397 == 24 * 16 + 13);

    [[MC_AVX512]] static __m512i vector_at(const std::uint32_t* state, std::size_t k) {
        return _mm512_load_si512(state + 16 * k);
    }

    // Vector k from vectors k and `following` (the next words) and `far`, `far_following`.
    [[MC_AVX512]] static void twist_vector(std::uint32_t* state, std::size_t k,
                                           std::size_t following, std::size_t far,
                                           std::size_t far_following) {
        const __m512i current = vector_at(state, k);
        const __m512i next = _mm512_alignr_epi32(vector_at(state, following), current, 1);
        const __m512i far_words =
            _mm512_alignr_epi32(vector_at(state, far_following), vector_at(state, far), 13);
        const __m512i y = _mm512_ternarylogic_epi32(
            _mm512_set1_epi32(static_cast<int>(0x8000'0000u)), current, next, select_bits);
        const __m512i shifted = _mm512_xor_si512(far_words, _mm512_srli_epi32(y, 1));
        const __mmask16 odd = _mm512_test_epi32_mask(next, _mm512_set1_epi32(1));
        _mm512_store_si512(state + 16 * k, _mm512_mask_xor_epi32(
                                               shifted, odd, shifted,
                                               _mm512_set1_epi32(static_cast<int>(0x9908'B0DFu))));
    }

    [[MC_AVX512]] static void regenerate(std::array<std::uint32_t, words>& state) {
        // The indices mod 39, spelt out so that the loops need no division.
        std::uint32_t* s = state.data();
        std::size_t k = 0;
        for (; k + 25 < vectors; ++k)
            twist_vector(s, k, k + 1, k + 24, k + 25);
        twist_vector(s, k, k + 1, vectors - 1, 0);
        for (++k; k + 1 < vectors; ++k)
            twist_vector(s, k, k + 1, k - 15, k - 14);
        twist_vector(s, k, 0, k - 15, k - 14);
    }

    // Sixteen outputs; Flip is xor-ed in by the last step, where three-input logic makes it free
    // (2^31: the outputs read as signed s).
    template <std::uint32_t Flip = 0>
    [[MC_AVX512]] static __m512i temper16(__m512i y) {
        y = _mm512_xor_si512(y, _mm512_srli_epi32(y, Mt19937::tempering_u));
        y = _mm512_ternarylogic_epi32(y, _mm512_slli_epi32(y, Mt19937::tempering_s),
                                      _mm512_set1_epi32(static_cast<int>(Mt19937::tempering_b)),
                                      xor_and);
        y = _mm512_ternarylogic_epi32(y, _mm512_slli_epi32(y, Mt19937::tempering_t),
                                      _mm512_set1_epi32(static_cast<int>(Mt19937::tempering_c)),
                                      xor_and);
        return _mm512_ternarylogic_epi32(y, _mm512_srli_epi32(y, Mt19937::tempering_l),
                                         _mm512_set1_epi32(static_cast<int>(Flip)), xor3);
    }

    // The window test of sixteen outputs tempered with Flip, one bit each in order:
    // t - (first + Flip) = u - first.
    template <std::uint32_t Flip>
    struct WindowTest {
        __m512i first;
        __m512i span;

        [[MC_AVX512]] explicit WindowTest(const Window& w)
            : first(_mm512_set1_epi64(static_cast<std::int64_t>(
                  std::uint64_t{w.first_x + Flip} | std::uint64_t{w.first_y + Flip} << 32)))
            , span(_mm512_set1_epi64(static_cast<std::int64_t>(std::uint64_t{w.span_x} |
                                                               std::uint64_t{w.span_y} << 32))) {}

        [[MC_AVX512]] std::uint64_t operator()(__m512i t) const {
            return _mm512_cmple_epu32_mask(_mm512_sub_epi32(t, first), span);
        }
    };
};

// The words class, sixteen points from 32 outputs read as signed s: floor(s m / 2^32) =
// floor((h m + floor(l m / 2^16)) / 2^16), an unsigned high multiply of the lower words by m (the
// upper words by 0) and a multiply-add of the upper words by m (the lower ones by 0) leaving
// h m + floor(l m / 2^16) in each 32-bit lane, the offset in its upper word. No lane changes
// place; one word permutation then gathers the offsets of the 32 outputs in (x, y) pairs, squared
// and summed by one multiply-add.
struct Avx512WordMapping {
    static constexpr int points = 16;
    static constexpr std::uint32_t flip = 0x8000'0000u;
    using Tally = StepCounts;
    __m512i lower_multiplier;
    __m512i upper_multiplier;
    __m512i gather;
    __m512i radius_squared32;
    Avx512::WindowTest<flip> window;

    // Word i of the result is word 2i + 1 of the first operand's 32 and the second's, in order.
    alignas(64) static constexpr std::array<std::uint16_t, 32> upper_words = {
        1,  3,  5,  7,  9,  11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31,
        33, 35, 37, 39, 41, 43, 45, 47, 49, 51, 53, 55, 57, 59, 61, 63};

    [[MC_AVX512]] Avx512WordMapping(const Params& p, const Window& w)
        : lower_multiplier(_mm512_set1_epi32(static_cast<int>(p.multiplier)))
        , upper_multiplier(_mm512_set1_epi32(static_cast<int>(p.multiplier << 16)))
        , gather(_mm512_load_si512(upper_words.data()))
        , radius_squared32(_mm512_set1_epi32(static_cast<int>(p.radius_squared)))
        , window(w) {}

    [[MC_AVX512]] __m512i offsets_in_upper_words(__m512i s) const {
        return _mm512_dpwssd_epi32(_mm512_mulhi_epu16(s, lower_multiplier), s, upper_multiplier);
    }

    template <bool Paint>
    [[MC_AVX512]] std::uint64_t step(const std::uint32_t* w, std::uint32_t* tempered,
                                     Tally& tally) const {
        const __m512i s0 = Avx512::temper16<flip>(Avx512::load(w));
        const __m512i s1 = Avx512::temper16<flip>(Avx512::load(w + 16));
        const __m512i pairs = _mm512_permutex2var_epi16(offsets_in_upper_words(s0), gather,
                                                        offsets_in_upper_words(s1));
        tally.add(static_cast<unsigned>(std::popcount(
            _mm512_cmpgt_epi32_mask(_mm512_madd_epi16(pairs, pairs), radius_squared32))));
        if constexpr (!Paint)
            return 0;
        _mm512_storeu_si512(tempered, s0);
        _mm512_storeu_si512(tempered + 16, s1);
        return window(s0) | window(s1) << 16;
    }
};

// Eight points in 64-bit lanes from sixteen outputs. For R >= 0 the offset is floor(s R / 2^31),
// R a signed multiplier and |s R| < 2^62; for R < 0 the unsigned mapping gives d, in the lower
// half of each lane, which the signed multiplies read.
// The squares' sum is at most 2^63, compared unsigned.
template <bool Mirrored>
struct Avx512WideMapping {
    static constexpr std::uint32_t flip = Mirrored ? 0 : 0x8000'0000u;
    using Tally = StepCounts;
    static constexpr int points = 8;
    __m512i multiplier;
    __m512i biased_round_up;
    __m512i radius_squared;
    Avx512::WindowTest<flip> window;

    [[MC_AVX512]] Avx512WideMapping(const Params& p, const Window& w)
        : multiplier(
              _mm512_set1_epi64(Mirrored ? static_cast<std::int64_t>(p.multiplier) : p.middle))
        , biased_round_up(_mm512_set1_epi64(static_cast<std::int64_t>(p.biased_round_up())))
        , radius_squared(_mm512_set1_epi64(static_cast<std::int64_t>(p.radius_squared)))
        , window(w) {}

    [[MC_AVX512]] __m512i offsets(__m512i t) const {
        if constexpr (!Mirrored)
            return _mm512_srai_epi64(_mm512_mul_epi32(t, multiplier), 31);
        return _mm512_srli_epi64(_mm512_add_epi64(_mm512_mul_epu32(t, multiplier), biased_round_up),
                                 32); // d in the lower half (see biased_round_up)
    }

    template <bool Paint>
    [[MC_AVX512]] std::uint64_t step(const std::uint32_t* w, std::uint32_t* tempered,
                                     Tally& tally) const {
        const __m512i t = Avx512::temper16<flip>(Avx512::load(w));
        const __m512i x = offsets(t);
        const __m512i y =
            offsets(Mirrored ? _mm512_srli_epi64(t, 32) : _mm512_shuffle_epi32(t, _MM_PERM_DDBB));
        const __m512i sum = _mm512_add_epi64(_mm512_mul_epi32(x, x), _mm512_mul_epi32(y, y));
        std::uint64_t on_picture = 0;
        tally.add(
            static_cast<unsigned>(std::popcount(_mm512_cmpgt_epu64_mask(sum, radius_squared))));
        if constexpr (Paint) {
            on_picture = window(t);
            _mm512_storeu_si512(tempered, t);
        }
        return on_picture;
    }
};

// The generator alone: sixteen tempered outputs at a time folded by xor.
struct Avx512Lanes {
    static constexpr std::size_t words = 16;
    __m512i folded;
    [[MC_AVX512]] Avx512Lanes()
        : folded(_mm512_setzero_si512()) {}
    [[MC_AVX512]] void fold(const std::uint32_t* w) {
        folded = _mm512_xor_si512(folded, Avx512::temper16(Avx512::load(w)));
    }
    [[MC_AVX512]] std::uint32_t all() const {
        alignas(64) std::uint32_t lanes[16];
        _mm512_store_si512(lanes, folded);
        std::uint32_t all = 0;
        for (const std::uint32_t lane : lanes)
            all ^= lane;
        return all;
    }
};

// The path: the wide arithmetic serves every class but the words. (The small negative radii take
// about a tenth longer with it than with 16-bit pairs of their own, which needed sixty lines.)
struct Avx512Path : Avx512 {
    template <RadiusClass C>
    using Mapping = std::conditional_t<C == RadiusClass::words, Avx512WordMapping,
                                       Avx512WideMapping<is_mirrored(C)>>;
    using Lanes = Avx512Lanes;
};

// Its generator alone (avx512_generator.cpp).
std::uint32_t generate_avx512(Mt19937& generator, std::int64_t outputs);

} // namespace estimation::point_loop_detail

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
