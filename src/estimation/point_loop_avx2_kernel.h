// The AVX2 kernel of the point loop: eight words regenerated and tempered at a time; eight points
// tested at a time in 16-bit pairs for |R| <= 32767, four in 64-bit lanes otherwise. Shared with
// the AVX-512 kernel, which uses it for what it does not do itself. Every function that uses AVX2
// says so, so including this header compiles nothing else for AVX2.
#pragma once

#include "point_loop_driver.h"

#include <cstdlib>
#include <immintrin.h>

namespace estimation::point_loop_detail {

inline constexpr std::size_t words = Mt19937::state_size;
inline constexpr std::size_t shift = 397;
inline constexpr std::int64_t small_radius = 32767;

[[gnu::target("avx2")]] inline __m256i load(const std::uint32_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

// Eight consecutive words of the regeneration; all three inputs are read before the store.
[[gnu::target("avx2")]] inline void twist8(std::uint32_t* current, const std::uint32_t* far) {
    const __m256i y = _mm256_or_si256(
        _mm256_and_si256(load(current), _mm256_set1_epi32(static_cast<int>(0x8000'0000u))),
        _mm256_and_si256(load(current + 1), _mm256_set1_epi32(0x7FFF'FFFF)));
    const __m256i odd = _mm256_and_si256(y, _mm256_set1_epi32(1));
    const __m256i matrix = _mm256_and_si256(_mm256_sub_epi32(_mm256_setzero_si256(), odd),
                                            _mm256_set1_epi32(static_cast<int>(0x9908'B0DFu)));
    const __m256i next =
        _mm256_xor_si256(_mm256_xor_si256(load(far), _mm256_srli_epi32(y, 1)), matrix);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(current), next);
}

[[gnu::target("avx2")]] inline __m256i temper8(__m256i y) {
    y = _mm256_xor_si256(y, _mm256_srli_epi32(y, 11));
    y = _mm256_xor_si256(y, _mm256_and_si256(_mm256_slli_epi32(y, 7),
                                             _mm256_set1_epi32(static_cast<int>(0x9D2C'5680u))));
    y = _mm256_xor_si256(y, _mm256_and_si256(_mm256_slli_epi32(y, 15),
                                             _mm256_set1_epi32(static_cast<int>(0xEFC6'0000u))));
    return _mm256_xor_si256(y, _mm256_srli_epi32(y, 18));
}

// Four points from eight tempered outputs (x in the even words, y in the odd ones): their offsets
// up to sign (see Params), v - middle with v = (u m + round_up) / 2^32, in 64-bit lanes.
struct Offsets {
    __m256i x;
    __m256i y;
};

[[gnu::target("avx2")]] inline Offsets offsets4(__m256i outputs, __m256i multiplier,
                                                __m256i round_up, __m256i middle) {
    const __m256i x =
        _mm256_srli_epi64(_mm256_add_epi64(_mm256_mul_epu32(outputs, multiplier), round_up), 32);
    const __m256i y = _mm256_srli_epi64(
        _mm256_add_epi64(_mm256_mul_epu32(_mm256_srli_epi64(outputs, 32), multiplier), round_up),
        32);
    return {_mm256_sub_epi64(x, middle), _mm256_sub_epi64(y, middle)};
}

// -1 in each lane whose point lies outside the circle. |x|, |y| <= 2^31, the squares are exact
// signed 32 x 32 products, and for |R| < 2^31 their sum stays below 2^63.
[[gnu::target("avx2")]] inline __m256i outside4(Offsets o, __m256i radius_squared) {
    const __m256i sum = _mm256_add_epi64(_mm256_mul_epi32(o.x, o.x), _mm256_mul_epi32(o.y, o.y));
    return _mm256_cmpgt_epi64(sum, radius_squared);
}

// The high halves of four 64-bit products of x and four of y: x'0 x'1 y'0 y'1 in each 128 bits.
[[gnu::target("avx2")]] inline __m256i high_halves(__m256i x, __m256i y) {
    return _mm256_castps_si256(
        _mm256_shuffle_ps(_mm256_castsi256_ps(x), _mm256_castsi256_ps(y), 0b1101'1101));
}

// For |R| <= 32767 every offset fits 16 bits and dx^2 + dy^2 < 2^31, so eight points from sixteen
// outputs are squared and summed by one multiply-add of adjacent (dx, dy) pairs. The products'
// high halves are gathered, packed to 16 bits and put in pair order; -1 in each 32-bit lane whose
// point lies outside the circle. RoundUp: the mapping of negative radii.
template <bool RoundUp>
[[gnu::target("avx2")]] inline __m256i product(__m256i outputs, __m256i multiplier,
                                               __m256i round_up) {
    const __m256i p = _mm256_mul_epu32(outputs, multiplier);
    return RoundUp ? _mm256_add_epi64(p, round_up) : p;
}

template <bool RoundUp>
[[gnu::target("avx2")]] inline __m256i outside8(__m256i outputs0, __m256i outputs1,
                                                __m256i multiplier, __m256i round_up,
                                                __m256i middle16, __m256i radius_squared32) {
    const __m256i first = high_halves(
        product<RoundUp>(outputs0, multiplier, round_up),
        product<RoundUp>(_mm256_shuffle_epi32(outputs0, 0b1111'0101), multiplier, round_up));
    const __m256i second = high_halves(
        product<RoundUp>(outputs1, multiplier, round_up),
        product<RoundUp>(_mm256_shuffle_epi32(outputs1, 0b1111'0101), multiplier, round_up));
    const __m256i pair_order =
        _mm256_setr_epi8(0, 1, 4, 5, 2, 3, 6, 7, 8, 9, 12, 13, 10, 11, 14, 15, 0, 1, 4, 5, 2, 3, 6,
                         7, 8, 9, 12, 13, 10, 11, 14, 15);
    const __m256i pairs = _mm256_sub_epi16(
        _mm256_shuffle_epi8(_mm256_packus_epi32(first, second), pair_order), middle16);
    return _mm256_cmpgt_epi32(_mm256_madd_epi16(pairs, pairs), radius_squared32);
}

// The points of a block counted eight at a time; `i` is left at the first point not counted.
template <bool RoundUp>
[[gnu::target("avx2")]] inline __m256i outside_small(const std::uint32_t* w, int points,
                                                     std::ptrdiff_t& i, const Params& p) {
    const __m256i multiplier = _mm256_set1_epi64x(static_cast<std::int64_t>(p.multiplier));
    const __m256i round_up = _mm256_set1_epi64x(static_cast<std::int64_t>(p.round_up));
    const __m256i middle16 = _mm256_set1_epi16(static_cast<short>(p.middle));
    const __m256i radius_squared32 = _mm256_set1_epi32(static_cast<int>(p.radius_squared));
    __m256i outside32 = _mm256_setzero_si256(); // at most 39 a lane per block
    for (; i + 8 <= points; i += 8)
        outside32 = _mm256_sub_epi32(
            outside32, outside8<RoundUp>(temper8(load(w + 2 * i)), temper8(load(w + 2 * i + 8)),
                                         multiplier, round_up, middle16, radius_squared32));
    return _mm256_add_epi64(_mm256_cvtepu32_epi64(_mm256_castsi256_si128(outside32)),
                            _mm256_cvtepu32_epi64(_mm256_extracti128_si256(outside32, 1)));
}

[[gnu::target("avx2")]] inline std::int64_t lanes_sum(__m256i v) {
    const __m128i sum = _mm_add_epi64(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
    return _mm_cvtsi128_si64(sum) + _mm_extract_epi64(sum, 1);
}

// One point from two untempered words, for the few points a block's vectors leave over.
inline bool inside(std::uint32_t x_word, std::uint32_t y_word, const Params& p) {
    const auto x = static_cast<std::uint64_t>(std::abs(unsigned_offset(temper(x_word), p)));
    const auto y = static_cast<std::uint64_t>(std::abs(unsigned_offset(temper(y_word), p)));
    return x * x + y * y <= p.radius_squared;
}

struct Avx2Kernel {
    [[gnu::target("avx2")]] static void regenerate(std::array<std::uint32_t, words>& state) {
        std::uint32_t* s = state.data();
        std::size_t i = 0;
        for (; i + 8 <= words - shift; i += 8)
            twist8(s + i, s + i + shift);
        for (; i < words - shift; ++i)
            s[i] = Mt19937::twist(s[i], s[i + 1], s[i + shift]);
        for (; i + 8 <= words - 1; i += 8) // the far words are the ones already regenerated
            twist8(s + i, s + i + shift - words);
        for (; i < words - 1; ++i)
            s[i] = Mt19937::twist(s[i], s[i + 1], s[i + shift - words]);
        s[words - 1] = Mt19937::twist(s[words - 1], s[0], s[shift - 1]);
    }

    [[gnu::target("avx2")]] static std::int64_t count(const std::uint32_t* w, int points,
                                                      const Params& p) {
        __m256i outside = _mm256_setzero_si256();
        std::ptrdiff_t i = 0;
        if (p.middle <= small_radius)
            outside = p.mirrored ? outside_small<true>(w, points, i, p)
                                 : outside_small<false>(w, points, i, p);
        const __m256i multiplier = _mm256_set1_epi64x(static_cast<std::int64_t>(p.multiplier));
        const __m256i round_up = _mm256_set1_epi64x(static_cast<std::int64_t>(p.round_up));
        const __m256i middle = _mm256_set1_epi64x(p.middle);
        const __m256i radius_squared =
            _mm256_set1_epi64x(static_cast<std::int64_t>(p.radius_squared));
        for (; i + 4 <= points; i += 4) {
            const Offsets o = offsets4(temper8(load(w + 2 * i)), multiplier, round_up, middle);
            outside = _mm256_sub_epi64(outside, outside4(o, radius_squared));
        }
        std::int64_t hits = i - lanes_sum(outside);
        for (; i < points; ++i)
            hits += inside(w[2 * i], w[2 * i + 1], p) ? 1 : 0;
        return hits;
    }

    [[gnu::target("avx2")]] static std::int64_t paint(const std::uint32_t* w, int points,
                                                      const Params& p) {
        const __m256i multiplier = _mm256_set1_epi64x(static_cast<std::int64_t>(p.multiplier));
        const __m256i round_up = _mm256_set1_epi64x(static_cast<std::int64_t>(p.round_up));
        const __m256i middle = _mm256_set1_epi64x(p.middle);
        const __m256i sign = _mm256_set1_epi64x(p.mirrored ? -1 : 0); // x = (d ^ sign) - sign
        const __m256i radius_squared =
            _mm256_set1_epi64x(static_cast<std::int64_t>(p.radius_squared));
        const __m256i centre_offset = _mm256_set1_epi64x(centre);
        const __m256i width = _mm256_set1_epi64x(p.grid.width);
        const __m256i height = _mm256_set1_epi64x(p.grid.height);
        const __m256i minus_one = _mm256_set1_epi64x(-1);
        __m256i outside = _mm256_setzero_si256();
        alignas(32) std::int64_t index[4];
        std::ptrdiff_t i = 0;
        for (; i + 4 <= points; i += 4) {
            const Offsets o = offsets4(temper8(load(w + 2 * i)), multiplier, round_up, middle);
            outside = _mm256_sub_epi64(outside, outside4(o, radius_squared));
            const __m256i x = _mm256_sub_epi64(_mm256_xor_si256(o.x, sign), sign);
            const __m256i y = _mm256_sub_epi64(_mm256_xor_si256(o.y, sign), sign);
            const __m256i column = _mm256_add_epi64(x, centre_offset);
            const __m256i row = _mm256_add_epi64(y, centre_offset);
            const __m256i on_picture =
                _mm256_and_si256(_mm256_and_si256(_mm256_cmpgt_epi64(column, minus_one),
                                                  _mm256_cmpgt_epi64(width, column)),
                                 _mm256_and_si256(_mm256_cmpgt_epi64(row, minus_one),
                                                  _mm256_cmpgt_epi64(height, row)));
            auto lanes = static_cast<unsigned>(_mm256_movemask_pd(_mm256_castsi256_pd(on_picture)));
            if (lanes == 0)
                continue;
            _mm256_store_si256(reinterpret_cast<__m256i*>(index),
                               _mm256_add_epi64(_mm256_mul_epu32(row, width), column));
            for (; lanes != 0; lanes &= lanes - 1)
                p.grid.pixels[index[__builtin_ctz(lanes)]] = black;
        }
        std::int64_t hits = i - lanes_sum(outside);
        for (; i < points; ++i) {
            const std::int64_t x = offset(temper(w[2 * i]), p);
            const std::int64_t y = offset(temper(w[2 * i + 1]), p);
            const std::int64_t column = x + centre;
            const std::int64_t row = y + centre;
            if (column >= 0 && column < p.grid.width && row >= 0 && row < p.grid.height)
                p.grid.pixels[row * p.grid.width + column] = black;
            hits += inside(w[2 * i], w[2 * i + 1], p) ? 1 : 0;
        }
        return hits;
    }
};

} // namespace estimation::point_loop_detail
