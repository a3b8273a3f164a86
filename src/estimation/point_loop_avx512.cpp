// The point loop with AVX-512 (F and BW): sixteen words regenerated and tempered at a time with
// three-input logic, sixteen points tested at a time for |R| <= 32767 and eight otherwise. The
// few points a block's vectors leave over go to the AVX2 kernel, which every such processor runs.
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

// select(mask, a, b) = mask ? a : b bit by bit; xor_and(a, b, c) = a ^ (b & c).
constexpr int select_bits = 0xCA;
constexpr int xor_and = 0x78;

[[gnu::target("avx512f,avx512bw,avx2")]] inline __m512i load16(const std::uint32_t* p) {
    return _mm512_loadu_si512(p);
}

[[gnu::target("avx512f,avx512bw,avx2")]] inline __m512i twist16(std::uint32_t* current,
                                                                const std::uint32_t* far) {
    const __m512i next = load16(current + 1);
    const __m512i y = _mm512_ternarylogic_epi32(_mm512_set1_epi32(static_cast<int>(0x8000'0000u)),
                                                load16(current), next, select_bits);
    const __m512i shifted = _mm512_xor_si512(load16(far), _mm512_srli_epi32(y, 1));
    const __mmask16 odd = _mm512_test_epi32_mask(next, _mm512_set1_epi32(1));
    const __m512i words = _mm512_mask_xor_epi32(shifted, odd, shifted,
                                                _mm512_set1_epi32(static_cast<int>(0x9908'B0DFu)));
    _mm512_storeu_si512(current, words);
    return words;
}

[[gnu::target("avx512f,avx512bw,avx2")]] inline __m512i temper16(__m512i y) {
    y = _mm512_xor_si512(y, _mm512_srli_epi32(y, 11));
    y = _mm512_ternarylogic_epi32(y, _mm512_slli_epi32(y, 7),
                                  _mm512_set1_epi32(static_cast<int>(0x9D2C'5680u)), xor_and);
    y = _mm512_ternarylogic_epi32(y, _mm512_slli_epi32(y, 15),
                                  _mm512_set1_epi32(static_cast<int>(0xEFC6'0000u)), xor_and);
    return _mm512_xor_si512(y, _mm512_srli_epi32(y, 18));
}

template <bool RoundUp>
[[gnu::target("avx512f,avx512bw,avx2")]] inline __m512i
product16(__m512i outputs, __m512i multiplier, __m512i round_up) {
    const __m512i p = _mm512_mul_epu32(outputs, multiplier);
    return RoundUp ? _mm512_add_epi64(p, round_up) : p;
}

[[gnu::target("avx512f,avx512bw,avx2")]] inline __m512i high_halves16(__m512i x, __m512i y) {
    return _mm512_castps_si512(
        _mm512_shuffle_ps(_mm512_castsi512_ps(x), _mm512_castsi512_ps(y), 0b1101'1101));
}

// As outside8 of the AVX2 kernel, for sixteen points: the bits of the points outside the circle.
template <bool RoundUp>
[[gnu::target("avx512f,avx512bw,avx2")]] inline __mmask16
outside16(__m512i outputs0, __m512i outputs1, __m512i multiplier, __m512i round_up,
          __m512i middle16, __m512i radius_squared32) {
    const __m512i first = high_halves16(
        product16<RoundUp>(outputs0, multiplier, round_up),
        product16<RoundUp>(_mm512_shuffle_epi32(outputs0, _MM_PERM_DDBB), multiplier, round_up));
    const __m512i second = high_halves16(
        product16<RoundUp>(outputs1, multiplier, round_up),
        product16<RoundUp>(_mm512_shuffle_epi32(outputs1, _MM_PERM_DDBB), multiplier, round_up));
    const __m512i pair_order =
        _mm512_broadcast_i32x4(_mm_setr_epi8(0, 1, 4, 5, 2, 3, 6, 7, 8, 9, 12, 13, 10, 11, 14, 15));
    const __m512i pairs = _mm512_sub_epi16(
        _mm512_shuffle_epi8(_mm512_packus_epi32(first, second), pair_order), middle16);
    return _mm512_cmpgt_epi32_mask(_mm512_madd_epi16(pairs, pairs), radius_squared32);
}

// Eight points from sixteen tempered outputs in 64-bit lanes, for any radius: the offsets up to
// sign, as offsets4 of the AVX2 kernel.
struct Offsets8 {
    __m512i x;
    __m512i y;
};

[[gnu::target("avx512f,avx512bw,avx2")]] inline Offsets8
offsets8(__m512i outputs, __m512i multiplier, __m512i round_up, __m512i middle) {
    const __m512i x =
        _mm512_srli_epi64(_mm512_add_epi64(_mm512_mul_epu32(outputs, multiplier), round_up), 32);
    const __m512i y = _mm512_srli_epi64(
        _mm512_add_epi64(_mm512_mul_epu32(_mm512_srli_epi64(outputs, 32), multiplier), round_up),
        32);
    return {_mm512_sub_epi64(x, middle), _mm512_sub_epi64(y, middle)};
}

[[gnu::target("avx512f,avx512bw,avx2")]] inline __mmask8 outside8(Offsets8 o,
                                                                  __m512i radius_squared) {
    const __m512i sum = _mm512_add_epi64(_mm512_mul_epi32(o.x, o.x), _mm512_mul_epi32(o.y, o.y));
    return _mm512_cmpgt_epi64_mask(sum, radius_squared);
}

struct Avx512Kernel {
    [[gnu::target("avx512f,avx512bw,avx2")]] static void
    regenerate(std::array<std::uint32_t, words>& state) {
        std::uint32_t* s = state.data();
        std::size_t i = 0;
        for (; i + 16 <= words - shift; i += 16)
            twist16(s + i, s + i + shift);
        for (; i < words - shift; ++i)
            s[i] = Mt19937::twist(s[i], s[i + 1], s[i + shift]);
        for (; i + 16 <= words - 1; i += 16) // the far words are the ones already regenerated
            twist16(s + i, s + i + shift - words);
        for (; i < words - 1; ++i)
            s[i] = Mt19937::twist(s[i], s[i + 1], s[i + shift - words]);
        s[words - 1] = Mt19937::twist(s[words - 1], s[0], s[shift - 1]);
    }

    template <bool RoundUp>
    [[gnu::target("avx512f,avx512bw,avx2")]] static std::int64_t
    count_small(const std::uint32_t* w, int points, std::ptrdiff_t& i, const Params& p) {
        const __m512i multiplier = _mm512_set1_epi64(static_cast<std::int64_t>(p.multiplier));
        const __m512i round_up = _mm512_set1_epi64(static_cast<std::int64_t>(p.round_up));
        const __m512i middle16 = _mm512_set1_epi16(static_cast<short>(p.middle));
        const __m512i radius_squared32 = _mm512_set1_epi32(static_cast<int>(p.radius_squared));
        std::int64_t outside = 0;
        for (; i + 16 <= points; i += 16)
            outside += __builtin_popcount(
                outside16<RoundUp>(temper16(load16(w + 2 * i)), temper16(load16(w + 2 * i + 16)),
                                   multiplier, round_up, middle16, radius_squared32));
        return outside;
    }

    [[gnu::target("avx512f,avx512bw,avx2")]] static std::int64_t
    count(const std::uint32_t* w, int points, const Params& p) {
        std::ptrdiff_t i = 0;
        std::int64_t outside = 0;
        if (p.middle <= small_radius) {
            outside = p.mirrored ? count_small<true>(w, points, i, p)
                                 : count_small<false>(w, points, i, p);
        } else {
            const __m512i multiplier = _mm512_set1_epi64(static_cast<std::int64_t>(p.multiplier));
            const __m512i round_up = _mm512_set1_epi64(static_cast<std::int64_t>(p.round_up));
            const __m512i middle = _mm512_set1_epi64(p.middle);
            const __m512i radius_squared =
                _mm512_set1_epi64(static_cast<std::int64_t>(p.radius_squared));
            for (; i + 8 <= points; i += 8)
                outside += __builtin_popcount(
                    outside8(offsets8(temper16(load16(w + 2 * i)), multiplier, round_up, middle),
                             radius_squared));
        }
        const auto rest = static_cast<int>(points - i);
        return i - outside + Avx2Kernel::count(w + 2 * i, rest, p);
    }

    [[gnu::target("avx512f,avx512bw,avx2")]] static std::int64_t
    paint(const std::uint32_t* w, int points, const Params& p) {
        const __m512i multiplier = _mm512_set1_epi64(static_cast<std::int64_t>(p.multiplier));
        const __m512i round_up = _mm512_set1_epi64(static_cast<std::int64_t>(p.round_up));
        const __m512i middle = _mm512_set1_epi64(p.middle);
        const __m512i sign = _mm512_set1_epi64(p.mirrored ? -1 : 0); // x = (d ^ sign) - sign
        const __m512i radius_squared =
            _mm512_set1_epi64(static_cast<std::int64_t>(p.radius_squared));
        const __m512i centre_offset = _mm512_set1_epi64(centre);
        const __m512i width = _mm512_set1_epi64(p.grid.width);
        const __m512i height = _mm512_set1_epi64(p.grid.height);
        const __m512i zero = _mm512_setzero_si512();
        alignas(64) std::int64_t index[8];
        std::int64_t outside = 0;
        std::ptrdiff_t i = 0;
        for (; i + 8 <= points; i += 8) {
            const Offsets8 o = offsets8(temper16(load16(w + 2 * i)), multiplier, round_up, middle);
            outside += __builtin_popcount(outside8(o, radius_squared));
            const __m512i column = _mm512_add_epi64(
                _mm512_sub_epi64(_mm512_xor_si512(o.x, sign), sign), centre_offset);
            const __m512i row = _mm512_add_epi64(
                _mm512_sub_epi64(_mm512_xor_si512(o.y, sign), sign), centre_offset);
            unsigned lanes =
                _mm512_cmpge_epi64_mask(column, zero) & _mm512_cmplt_epi64_mask(column, width) &
                _mm512_cmpge_epi64_mask(row, zero) & _mm512_cmplt_epi64_mask(row, height);
            if (lanes == 0)
                continue;
            _mm512_store_si512(index, _mm512_add_epi64(_mm512_mul_epu32(row, width), column));
            for (; lanes != 0; lanes &= lanes - 1)
                p.grid.pixels[index[__builtin_ctz(lanes)]] = black;
        }
        const auto rest = static_cast<int>(points - i);
        return i - outside + Avx2Kernel::paint(w + 2 * i, rest, p);
    }
};

} // namespace

PointsResult plot_points_avx512(Mt19937& generator, std::int32_t radius, std::int32_t count,
                                PixelGrid grid) {
    return run_point_loop<Avx512Kernel>(generator, radius, count, grid);
}

[[gnu::target("avx512f,avx512bw,avx2")]] std::uint32_t generate_avx512(Mt19937& generator,
                                                                       std::int64_t outputs) {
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
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
}

} // namespace estimation
