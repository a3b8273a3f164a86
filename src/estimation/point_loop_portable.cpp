// The point loop in plain C++, for processors without AVX2 and for every other architecture.
#include "point_loop_driver.h"

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace estimation {
namespace {

using namespace point_loop_detail;

// For |R| <= 32767 the offsets, their squares and the sum fit 32 bits, which compilers vectorise
// with the baseline instruction set.
constexpr std::int64_t small_radius = 32767;

std::int64_t count_small(const std::uint32_t* words, int points, const Params& p) {
    const std::uint64_t multiplier = p.multiplier;
    const std::uint64_t round_up = p.round_up;
    const auto middle = static_cast<std::int32_t>(p.middle);
    const auto radius_squared = static_cast<std::int32_t>(p.radius_squared);
    std::int32_t hits = 0;
    for (std::ptrdiff_t i = 0; i < points; ++i) {
        const auto x =
            static_cast<std::int32_t>((temper(words[2 * i]) * multiplier + round_up) >> 32);
        const auto y =
            static_cast<std::int32_t>((temper(words[2 * i + 1]) * multiplier + round_up) >> 32);
        const std::int32_t dx = x - middle; // the offsets up to sign
        const std::int32_t dy = y - middle;
        hits += dx * dx + dy * dy <= radius_squared ? 1 : 0;
    }
    return hits;
}

// For 0 <= R <= 16383 the multiplier m = 2R fits 15 bits. With s = u - 2^31 read as signed, the
// offset Random(2R) - R = floor(u m / 2^32) - R is floor(s m / 2^32), and with s = h 2^16 + l (h
// the signed upper half, l the unsigned lower one) that is (h m + floor(l m / 2^16)) / 2^16
// rounded down: 16-bit multiplies only, which the baseline instruction set has.
constexpr std::int64_t word_radius = 16383;

inline std::int32_t word_offset(std::uint32_t u, std::int32_t m) {
    const std::uint32_t s = u ^ 0x8000'0000u;
    const auto h = static_cast<std::int16_t>(s >> 16);
    const auto l = static_cast<std::int32_t>(s & 0xFFFFu);
    return (h * m + ((l * m) >> 16)) >> 16; // l m < 2^31, |h m| < 2^30
}

#if defined(__x86_64__)
// Every x86-64 processor has SSE2, which has the 16-bit multiplies the offsets need but no 32-bit
// multiply for the compiler's vectoriser to use: four outputs at a time, by hand.
__m128i temper4_signed(__m128i y) {
    y = _mm_xor_si128(y, _mm_srli_epi32(y, 11));
    y = _mm_xor_si128(
        y, _mm_and_si128(_mm_slli_epi32(y, 7), _mm_set1_epi32(static_cast<int>(0x9D2C'5680u))));
    y = _mm_xor_si128(
        y, _mm_and_si128(_mm_slli_epi32(y, 15), _mm_set1_epi32(static_cast<int>(0xEFC6'0000u))));
    return _mm_xor_si128(_mm_xor_si128(y, _mm_srli_epi32(y, 18)),
                         _mm_set1_epi32(static_cast<int>(0x8000'0000u)));
}

// The four offsets of four outputs s, as 32-bit numbers: h m + floor(l m / 2^16), rounded down
// by 2^16. The lower-word multiplier pairs l with m and h with 0, the upper one l with 0, h with m.
__m128i word_offsets4(__m128i s, __m128i lower_multiplier, __m128i upper_multiplier) {
    return _mm_srai_epi32(
        _mm_add_epi32(_mm_madd_epi16(s, upper_multiplier), _mm_mulhi_epu16(s, lower_multiplier)),
        16);
}

// -1 in each lane whose point lies outside: four points from eight outputs, packed to (x, y)
// word pairs and squared and summed by one multiply-add.
__m128i outside4(const std::uint32_t* words, __m128i lower_multiplier, __m128i upper_multiplier,
                 __m128i radius_squared) {
    const auto load = [](const std::uint32_t* w) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(w));
    };
    const __m128i pairs = _mm_packs_epi32(
        word_offsets4(temper4_signed(load(words)), lower_multiplier, upper_multiplier),
        word_offsets4(temper4_signed(load(words + 4)), lower_multiplier, upper_multiplier));
    return _mm_cmpgt_epi32(_mm_madd_epi16(pairs, pairs), radius_squared);
}
#endif

std::int64_t count_words(const std::uint32_t* words, int points, const Params& p) {
    const auto m = static_cast<std::int32_t>(p.multiplier);
    const auto radius_squared = static_cast<std::int32_t>(p.radius_squared);
    std::ptrdiff_t i = 0;
    std::int64_t hits = 0;
#if defined(__x86_64__)
    const __m128i lower_multiplier = _mm_set1_epi32(m);
    const __m128i upper_multiplier = _mm_set1_epi32(m << 16);
    const __m128i radius_squared4 = _mm_set1_epi32(radius_squared);
    __m128i outside = _mm_setzero_si128(); // at most 78 a lane per block
    for (; i + 4 <= points; i += 4)
        outside = _mm_sub_epi32(
            outside, outside4(words + 2 * i, lower_multiplier, upper_multiplier, radius_squared4));
    alignas(16) std::int32_t lanes[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), outside);
    hits = i - (lanes[0] + lanes[1] + lanes[2] + lanes[3]);
#endif
    for (; i < points; ++i) {
        const std::int32_t dx = word_offset(temper(words[2 * i]), m);
        const std::int32_t dy = word_offset(temper(words[2 * i + 1]), m);
        hits += dx * dx + dy * dy <= radius_squared ? 1 : 0;
    }
    return hits;
}

struct PortableKernel {
    static void regenerate(std::array<std::uint32_t, Mt19937::state_size>& state) {
        Mt19937::regenerate(state);
    }

    static bool inside(std::int64_t x, std::int64_t y, const Params& p) {
        const auto x2 = static_cast<std::uint64_t>(x * x);
        const auto y2 = static_cast<std::uint64_t>(y * y);
        return x2 + y2 <= p.radius_squared;
    }

    static std::int64_t count(const std::uint32_t* words, int points, const Params& p) {
        if (!p.mirrored && p.middle <= word_radius)
            return count_words(words, points, p);
        if (p.middle <= small_radius)
            return count_small(words, points, p);
        std::int64_t hits = 0;
        for (std::ptrdiff_t i = 0; i < points; ++i) {
            const std::int64_t x = offset(temper(words[2 * i]), p);
            const std::int64_t y = offset(temper(words[2 * i + 1]), p);
            hits += inside(x, y, p) ? 1 : 0;
        }
        return hits;
    }

    static std::int64_t paint(const std::uint32_t* words, int points, const Params& p) {
        std::int64_t hits = 0;
        for (std::ptrdiff_t i = 0; i < points; ++i) {
            const std::int64_t x = offset(temper(words[2 * i]), p);
            const std::int64_t y = offset(temper(words[2 * i + 1]), p);
            const auto column = static_cast<std::uint64_t>(x + centre);
            const auto row = static_cast<std::uint64_t>(y + centre);
            if (column < static_cast<std::uint64_t>(p.grid.width) &&
                row < static_cast<std::uint64_t>(p.grid.height))
                p.grid.pixels[row * static_cast<std::uint64_t>(p.grid.width) + column] = black;
            hits += inside(x, y, p) ? 1 : 0;
        }
        return hits;
    }
};

} // namespace

PointsResult plot_points_portable(Mt19937& generator, std::int32_t radius, std::int32_t count,
                                  PixelGrid grid) {
    return run_point_loop<PortableKernel>(generator, radius, count, grid);
}

#if !defined(__x86_64__)
// Elsewhere the portable path is the only one (on x86-64 the dispatcher is with the AVX2 path).
PointsResult plot_points_fast(Mt19937& generator, std::int32_t radius, std::int32_t count,
                              PixelGrid grid) {
    return plot_points_portable(generator, radius, count, grid);
}
#endif

std::uint32_t generate_portable(Mt19937& generator, std::int64_t outputs) {
    auto& state = generator.state();
    std::uint32_t folded = 0;
    for (; outputs > 0; outputs -= static_cast<std::int64_t>(Mt19937::state_size)) {
        Mt19937::regenerate(state);
        const auto block =
            static_cast<std::size_t>(std::min<std::int64_t>(outputs, Mt19937::state_size));
        for (std::size_t i = 0; i < block; ++i)
            folded ^= temper(state[i]);
        generator.set_index(block);
    }
    return folded;
}

} // namespace estimation
