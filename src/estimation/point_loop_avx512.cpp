// The point loop with AVX-512 (F, BW and VNNI): the state regenerated sixteen aligned words at a
// time and tempered with three-input logic; the offsets taken from the outputs read as signed
// numbers, by 16-bit multiplies for 0 <= R <= 16383 (sixteen points at a time), signed products
// in 64-bit lanes otherwise. The few points a block's vectors leave over go to the AVX2 kernel,
// which every such processor runs.
// GCC 12's own AVX-512 headers trip its uninitialised-value warnings (their set1 intrinsics start
// from an undefined vector); nothing of ours is concerned.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include "point_loop_avx2_kernel.h"

namespace estimation {
namespace {

using namespace point_loop_detail;

// select(mask, a, b) = mask ? a : b bit by bit; xor_and(a, b, c) = a ^ (b & c); xor3 = a ^ b ^ c.
constexpr int select_bits = 0xCA;
constexpr int xor_and = 0x78;
constexpr int xor3 = 0x96;

[[gnu::target("avx512f,avx512bw,avx512vnni,avx2")]] inline __m512i load16(const std::uint32_t* p) {
    return _mm512_loadu_si512(p);
}

// The state as 39 aligned vectors of sixteen words. Word i of the regeneration takes words i,
// i + 1 and i + 397 (mod 624) as they stand when it is computed: the later ones not yet
// regenerated, the earlier ones already. 397 = 24 x 16 + 13, so vector k takes vectors k and
// k + 1 and, for the far words, vectors k + 24 and k + 25 (mod 39) joined 13 words in: every load
// is aligned and no vector needs special treatment at the wrap.
inline constexpr std::size_t vectors = words / 16;
static_assert(vectors * 16 == words && shift == 24 * 16 + 13);

[[gnu::target("avx512f,avx512bw,avx512vnni,avx2")]] inline __m512i
vector_at(const std::uint32_t* state, std::size_t k) {
    return _mm512_load_si512(state + 16 * k);
}

// Vector k from vectors k and `following` (the next words) and `far`, `far_following`.
[[gnu::target("avx512f,avx512bw,avx512vnni,avx2")]] inline void
twist_vector(std::uint32_t* state, std::size_t k, std::size_t following, std::size_t far,
             std::size_t far_following) {
    const __m512i current = vector_at(state, k);
    const __m512i next = _mm512_alignr_epi32(vector_at(state, following), current, 1);
    const __m512i far_words =
        _mm512_alignr_epi32(vector_at(state, far_following), vector_at(state, far), 13);
    const __m512i y = _mm512_ternarylogic_epi32(_mm512_set1_epi32(static_cast<int>(0x8000'0000u)),
                                                current, next, select_bits);
    const __m512i shifted = _mm512_xor_si512(far_words, _mm512_srli_epi32(y, 1));
    const __mmask16 odd = _mm512_test_epi32_mask(next, _mm512_set1_epi32(1));
    _mm512_store_si512(state + 16 * k,
                       _mm512_mask_xor_epi32(shifted, odd, shifted,
                                             _mm512_set1_epi32(static_cast<int>(0x9908'B0DFu))));
}

// Sixteen outputs; `top` is xor-ed in by the last step, where three-input logic makes it free.
[[gnu::target("avx512f,avx512bw,avx512vnni,avx2")]] inline __m512i temper16(__m512i y,
                                                                            std::uint32_t top = 0) {
    y = _mm512_xor_si512(y, _mm512_srli_epi32(y, 11));
    y = _mm512_ternarylogic_epi32(y, _mm512_slli_epi32(y, 7),
                                  _mm512_set1_epi32(static_cast<int>(0x9D2C'5680u)), xor_and);
    y = _mm512_ternarylogic_epi32(y, _mm512_slli_epi32(y, 15),
                                  _mm512_set1_epi32(static_cast<int>(0xEFC6'0000u)), xor_and);
    return _mm512_ternarylogic_epi32(y, _mm512_srli_epi32(y, 18),
                                     _mm512_set1_epi32(static_cast<int>(top)), xor3);
}

// The tempered outputs u read as signed s = u - 2^31, the top bit flipped. Then
// Random(2R) - R = floor(u 2R / 2^32) - R is floor(s 2R / 2^32), the high half of a signed
// product, with no subtraction left to do.
[[gnu::target("avx512f,avx512bw,avx512vnni,avx2")]] inline __m512i signed_temper16(__m512i y) {
    return temper16(y, 0x8000'0000u);
}

// For -16384 <= R < 0, m = 2|R| - 1 and the offset up to sign is
// ceil(u m / 2^32) - |R| = floor((s m + 2^31 - 1) / 2^32), as u m = s m + |R| 2^32 - 2^31: the
// high half of a signed product with a constant added. Sixteen points from 32 outputs: the x
// offsets are taken from bits 32 ... 47 of s m + 2^31 - 1, the y offsets from bits 48 ... 63 of
// (s m + 2^31 - 1) 2^16 (m 2^16 < 2^31 is still a signed multiplier), so one word blend pairs
// each x with its y and one shuffle gathers the pairs of both vectors for one multiply-add.
inline constexpr std::int64_t mirrored_word_radius = 16384;

[[gnu::target("avx512f,avx512bw,avx512vnni,avx2")]] inline __m512i
mirrored_pairs8(__m512i s, __m512i multiplier, __m512i shifted_multiplier, __m512i round_up,
                __m512i shifted_round_up) {
    const __m512i x = _mm512_add_epi64(_mm512_mul_epi32(s, multiplier), round_up);
    const __m512i y = _mm512_add_epi64(
        _mm512_mul_epi32(_mm512_shuffle_epi32(s, _MM_PERM_DDBB), shifted_multiplier),
        shifted_round_up);
    return _mm512_mask_blend_epi16(0x8888'8888u, x, y); // word 3 of each lane from y
}

[[gnu::target("avx512f,avx512bw,avx512vnni,avx2")]] inline __mmask16
mirrored_outside16(__m512i s0, __m512i s1, __m512i multiplier, __m512i shifted_multiplier,
                   __m512i round_up, __m512i shifted_round_up, __m512i radius_squared32) {
    const __m512i first =
        mirrored_pairs8(s0, multiplier, shifted_multiplier, round_up, shifted_round_up);
    const __m512i second =
        mirrored_pairs8(s1, multiplier, shifted_multiplier, round_up, shifted_round_up);
    const __m512i pairs = _mm512_castps_si512(
        _mm512_shuffle_ps(_mm512_castsi512_ps(first), _mm512_castsi512_ps(second), 0b1101'1101));
    return _mm512_cmpgt_epi32_mask(_mm512_madd_epi16(pairs, pairs), radius_squared32);
}

// For 0 <= R <= 16383 the multiplier m = 2R fits a signed word. With s = h 2^16 + l, h the signed
// upper word and l the unsigned lower one, floor(s m / 2^32) = floor((h m + floor(l m / 2^16)) /
// 2^16): an unsigned high multiply of the lower words by m (the upper words by 0) and a
// multiply-add of the upper words by m (the lower ones by 0) leave h m + floor(l m / 2^16) in each
// 32-bit lane, the offset in its upper word. No lane changes place, and one word permutation
// then gathers the offsets of 32 outputs in (x, y) pairs.
inline constexpr std::int64_t word_radius = 16383;

[[gnu::target("avx512f,avx512bw,avx512vnni,avx2")]] inline __m512i
offsets_in_upper_words(__m512i s, __m512i lower_multiplier, __m512i upper_multiplier) {
    return _mm512_dpwssd_epi32(_mm512_mulhi_epu16(s, lower_multiplier), s, upper_multiplier);
}

// Word i of the result is word 2i + 1 of the first operand's 32 and the second's, in that order.
alignas(64) inline constexpr std::array<std::uint16_t, 32> upper_words = {
    1,  3,  5,  7,  9,  11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31,
    33, 35, 37, 39, 41, 43, 45, 47, 49, 51, 53, 55, 57, 59, 61, 63};

[[gnu::target("avx512f,avx512bw,avx512vnni,avx2")]] inline __mmask16
outside16_words(__m512i s0, __m512i s1, __m512i lower_multiplier, __m512i upper_multiplier,
                __m512i gather, __m512i radius_squared32) {
    const __m512i pairs = _mm512_permutex2var_epi16(
        offsets_in_upper_words(s0, lower_multiplier, upper_multiplier), gather,
        offsets_in_upper_words(s1, lower_multiplier, upper_multiplier));
    return _mm512_cmpgt_epi32_mask(_mm512_madd_epi16(pairs, pairs), radius_squared32);
}

// Eight points' offsets in 64-bit lanes, from sixteen untempered words, for any radius. For
// R >= 0 the offset is floor(s R / 2^31), R a signed multiplier and |s R| < 2^62; for R < 0 the
// unsigned mapping gives v - middle, the offset up to sign (see Params).
struct Offsets8 {
    __m512i x;
    __m512i y;
};

template <bool Mirrored>
struct WideMapping {
    __m512i multiplier;
    __m512i round_up;
    __m512i middle;

    [[gnu::target("avx512f,avx512bw,avx512vnni,avx2")]] explicit WideMapping(const Params& p)
        : multiplier(
              _mm512_set1_epi64(Mirrored ? static_cast<std::int64_t>(p.multiplier) : p.middle))
        , round_up(_mm512_set1_epi64(static_cast<std::int64_t>(p.round_up)))
        , middle(_mm512_set1_epi64(p.middle)) {}

    [[gnu::target("avx512f,avx512bw,avx512vnni,avx2")]] Offsets8
    operator()(const std::uint32_t* w) const {
        if constexpr (!Mirrored) {
            const __m512i s = signed_temper16(load16(w));
            return {_mm512_srai_epi64(_mm512_mul_epi32(s, multiplier), 31),
                    _mm512_srai_epi64(
                        _mm512_mul_epi32(_mm512_shuffle_epi32(s, _MM_PERM_DDBB), multiplier), 31)};
        } else {
            const __m512i u = temper16(load16(w));
            const __m512i x =
                _mm512_srli_epi64(_mm512_add_epi64(_mm512_mul_epu32(u, multiplier), round_up), 32);
            const __m512i y = _mm512_srli_epi64(
                _mm512_add_epi64(_mm512_mul_epu32(_mm512_srli_epi64(u, 32), multiplier), round_up),
                32);
            return {_mm512_sub_epi64(x, middle), _mm512_sub_epi64(y, middle)};
        }
    }
};

// The squares of two offsets of magnitude up to 2^31 sum below 2^63.
[[gnu::target("avx512f,avx512bw,avx512vnni,avx2")]] inline __mmask8
outside8(Offsets8 o, __m512i radius_squared) {
    const __m512i sum = _mm512_add_epi64(_mm512_mul_epi32(o.x, o.x), _mm512_mul_epi32(o.y, o.y));
    return _mm512_cmpgt_epi64_mask(sum, radius_squared);
}

struct Avx512Kernel {
    [[gnu::target("avx512f,avx512bw,avx512vnni,avx2")]] static void
    regenerate(std::array<std::uint32_t, words>& state) {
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

    [[gnu::target("avx512f,avx512bw,avx512vnni,avx2")]] static std::int64_t
    count_mirrored_words(const std::uint32_t* w, int points, std::ptrdiff_t& i, const Params& p) {
        const auto m = static_cast<std::int64_t>(p.multiplier);
        const std::int64_t round_up = 0x7FFF'FFFF;
        const __m512i multiplier = _mm512_set1_epi64(m);
        const __m512i shifted_multiplier = _mm512_set1_epi64(m << 16);
        const __m512i round_up_vector = _mm512_set1_epi64(round_up);
        const __m512i shifted_round_up = _mm512_set1_epi64(round_up << 16);
        const __m512i radius_squared32 = _mm512_set1_epi32(static_cast<int>(p.radius_squared));
        std::int64_t outside = 0;
        for (; i + 16 <= points; i += 16)
            outside += __builtin_popcount(mirrored_outside16(
                signed_temper16(load16(w + 2 * i)), signed_temper16(load16(w + 2 * i + 16)),
                multiplier, shifted_multiplier, round_up_vector, shifted_round_up,
                radius_squared32));
        return outside;
    }

    template <bool Mirrored>
    [[gnu::target("avx512f,avx512bw,avx512vnni,avx2")]] static std::int64_t
    count_wide(const std::uint32_t* w, int points, std::ptrdiff_t& i, const Params& p) {
        const WideMapping<Mirrored> offsets(p);
        const __m512i radius_squared =
            _mm512_set1_epi64(static_cast<std::int64_t>(p.radius_squared));
        std::int64_t outside = 0;
        for (; i + 8 <= points; i += 8)
            outside += __builtin_popcount(outside8(offsets(w + 2 * i), radius_squared));
        return outside;
    }

    [[gnu::target("avx512f,avx512bw,avx512vnni,avx2")]] static std::int64_t
    count_words(const std::uint32_t* w, int points, std::ptrdiff_t& i, const Params& p) {
        const auto m = static_cast<int>(p.multiplier);
        const __m512i lower_multiplier = _mm512_set1_epi32(m);
        const __m512i upper_multiplier = _mm512_set1_epi32(m << 16);
        const __m512i gather = _mm512_load_si512(upper_words.data());
        const __m512i radius_squared32 = _mm512_set1_epi32(static_cast<int>(p.radius_squared));
        std::int64_t outside = 0;
        for (; i + 16 <= points; i += 16)
            outside += __builtin_popcount(outside16_words(
                signed_temper16(load16(w + 2 * i)), signed_temper16(load16(w + 2 * i + 16)),
                lower_multiplier, upper_multiplier, gather, radius_squared32));
        if (i + 8 <= points) { // the half vector a full block of 312 points leaves
            const __m512i s = signed_temper16(load16(w + 2 * i));
            outside += __builtin_popcount(outside16_words(s, s, lower_multiplier, upper_multiplier,
                                                          gather, radius_squared32) &
                                          0xFFu);
            i += 8;
        }
        return outside;
    }

    [[gnu::target("avx512f,avx512bw,avx512vnni,avx2")]] static std::int64_t
    count(const std::uint32_t* w, int points, const Params& p) {
        std::ptrdiff_t i = 0;
        std::int64_t outside = 0;
        if (!p.mirrored && p.middle <= word_radius)
            outside = count_words(w, points, i, p);
        else if (p.mirrored && p.middle <= mirrored_word_radius)
            outside = count_mirrored_words(w, points, i, p);
        else
            outside =
                p.mirrored ? count_wide<true>(w, points, i, p) : count_wide<false>(w, points, i, p);
        const auto rest = static_cast<int>(points - i);
        return i - outside + Avx2Kernel::count(w + 2 * i, rest, p);
    }

    // Points off the picture are only counted, so a large radius, whose points seldom land on
    // it, costs little more than counting.
    template <bool Mirrored>
    [[gnu::target("avx512f,avx512bw,avx512vnni,avx2")]] static std::int64_t
    paint_wide(const std::uint32_t* w, int points, std::ptrdiff_t& i, const Params& p) {
        const WideMapping<Mirrored> offsets(p);
        const __m512i radius_squared =
            _mm512_set1_epi64(static_cast<std::int64_t>(p.radius_squared));
        const __m512i centre_offset = _mm512_set1_epi64(centre);
        const __m512i width = _mm512_set1_epi64(p.grid.width);
        const __m512i height = _mm512_set1_epi64(p.grid.height);
        alignas(64) std::int64_t index[8];
        std::int64_t outside = 0;
        for (; i + 8 <= points; i += 8) {
            const Offsets8 o = offsets(w + 2 * i);
            outside += __builtin_popcount(outside8(o, radius_squared));
            // Mirrored: the offsets are the negated v - middle.
            const __m512i column = Mirrored ? _mm512_sub_epi64(centre_offset, o.x)
                                            : _mm512_add_epi64(centre_offset, o.x);
            const __m512i row = Mirrored ? _mm512_sub_epi64(centre_offset, o.y)
                                         : _mm512_add_epi64(centre_offset, o.y);
            // Unsigned comparisons also reject the columns and rows below 0.
            unsigned lanes =
                _mm512_cmplt_epu64_mask(column, width) & _mm512_cmplt_epu64_mask(row, height);
            if (lanes == 0)
                continue;
            _mm512_store_si512(index, _mm512_add_epi64(_mm512_mul_epu32(row, width), column));
            for (; lanes != 0; lanes &= lanes - 1)
                p.grid.pixels[index[__builtin_ctz(lanes)]] = black;
        }
        return outside;
    }

    [[gnu::target("avx512f,avx512bw,avx512vnni,avx2")]] static std::int64_t
    paint(const std::uint32_t* w, int points, const Params& p) {
        std::ptrdiff_t i = 0;
        const std::int64_t outside =
            p.mirrored ? paint_wide<true>(w, points, i, p) : paint_wide<false>(w, points, i, p);
        const auto rest = static_cast<int>(points - i);
        return i - outside + Avx2Kernel::paint(w + 2 * i, rest, p);
    }
};

} // namespace

[[gnu::target("avx512f,avx512bw,avx512vnni,avx2")]] PointsResult
plot_points_avx512(Mt19937& generator, std::int32_t radius, std::int32_t count, PixelGrid grid) {
    return run_point_loop<Avx512Kernel>(generator, radius, count, grid);
}

[[gnu::target("avx512f,avx512bw,avx512vnni,avx2")]] std::uint32_t
generate_avx512(Mt19937& generator, std::int64_t outputs) {
    auto& state = generator.state();
    __m512i folded = _mm512_setzero_si512();
    std::uint32_t tail = 0;
    for (; outputs > 0; outputs -= static_cast<std::int64_t>(words)) {
        Avx512Kernel::regenerate(state);
        const auto block = static_cast<std::size_t>(std::min<std::int64_t>(outputs, words));
        std::size_t i = 0;
        for (; i + 16 <= block; i += 16)
            folded = _mm512_xor_si512(folded, temper16(load16(state.data() + i)));
        for (; i < block; ++i)
            tail ^= temper(state[i]);
        generator.set_index(block);
    }
    alignas(64) std::uint32_t lanes[16];
    _mm512_store_si512(lanes, folded);
    for (const std::uint32_t lane : lanes)
        tail ^= lane;
    return tail;
}

bool cpu_has_avx512() {
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vnni");
}

} // namespace estimation
