// The portable path: plain C++ for the compiler's vectoriser, with SSE2 by hand for the words
// class on x86-64, whose baseline has the 16-bit multiplies that class needs but no 32-bit
// multiply for the vectoriser.
#pragma once

#include "point_loop_driver.h"

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace estimation::point_loop_detail {

// The window test of one point's two tempered outputs.
inline std::uint64_t on_picture(std::uint32_t x, std::uint32_t y, const Window& w) {
    return (x - w.first_x <= w.span_x ? 1u : 0u) | (y - w.first_y <= w.span_y ? 2u : 0u);
}

struct Portable {
    static void regenerate(std::array<std::uint32_t, Mt19937::state_size>& state) {
        Mt19937::regenerate(state);
    }

    // Pairs: offsets, squares and their sum in 32 bits; mirrored words take the same arithmetic.
    template <RadiusClass C>
    struct Mapping {
        static constexpr int points = 1;
        static constexpr std::uint32_t flip = 0;
        using Tally = StepCounts;
        std::uint64_t multiplier;
        std::uint64_t round_up;
        std::int32_t middle;
        std::int32_t radius_squared;
        Window window;

        Mapping(const Params& p, const Window& w)
            : multiplier(p.multiplier)
            , round_up(p.round_up)
            , middle(static_cast<std::int32_t>(p.middle))
            , radius_squared(static_cast<std::int32_t>(p.radius_squared))
            , window(w) {}

        std::int32_t offset(std::uint32_t u) const {
            return static_cast<std::int32_t>((u * multiplier + round_up) >> 32) - middle;
        }
        template <bool Paint>
        std::uint64_t step(const std::uint32_t* words, std::uint32_t* tempered,
                           Tally& tally) const {
            const std::uint32_t x = temper(words[0]);
            const std::uint32_t y = temper(words[1]);
            if constexpr (Paint) {
                tempered[0] = x;
                tempered[1] = y;
            }
            const std::int32_t dx = offset(x);
            const std::int32_t dy = offset(y);
            tally.add(dx * dx + dy * dy > radius_squared ? 1u : 0u);
            return Paint ? on_picture(x, y, window) : 0;
        }
    };
};

template <>
struct Portable::Mapping<RadiusClass::wide> {
    static constexpr int points = 1;
    static constexpr std::uint32_t flip = 0;
    using Tally = StepCounts;
    Params params;
    Window window;

    Mapping(const Params& p, const Window& w)
        : params(p)
        , window(w) {}

    template <bool Paint>
    std::uint64_t step(const std::uint32_t* words, std::uint32_t* tempered, Tally& tally) const {
        const std::uint32_t x = temper(words[0]);
        const std::uint32_t y = temper(words[1]);
        if constexpr (Paint) {
            tempered[0] = x;
            tempered[1] = y;
        }
        tally.add(inside(unsigned_offset(x, params), unsigned_offset(y, params), params) ? 0u : 1u);
        return Paint ? on_picture(x, y, window) : 0;
    }
};

template <>
struct Portable::Mapping<RadiusClass::mirrored_wide> : Portable::Mapping<RadiusClass::wide> {
    using Mapping<RadiusClass::wide>::Mapping;
};

#if defined(__x86_64__)
// The words class four points at a time.
template <>
struct Portable::Mapping<RadiusClass::words> {
    static constexpr int points = 4;
    static constexpr std::uint32_t flip = 0x8000'0000u;
    using Tally = StepCounts;
    __m128i lower_multiplier; // the lower words by m, the upper ones by 0
    __m128i upper_multiplier; // the lower words by 0, the upper ones by m
    __m128i radius_squared;
    __m128i first; // the window, shifted for signed compares of the flipped outputs
    __m128i span;

    Mapping(const Params& p, const Window& w)
        : lower_multiplier(_mm_set1_epi32(static_cast<int>(p.multiplier)))
        , upper_multiplier(_mm_set1_epi32(static_cast<int>(p.multiplier << 16)))
        , radius_squared(_mm_set1_epi32(static_cast<int>(p.radius_squared)))
        ,
        // s - first_x, then flipped, is u - first_x flipped: (s - first) <= span unsigned
        first(_mm_set1_epi64x(
            static_cast<std::int64_t>(std::uint64_t{w.first_x} | std::uint64_t{w.first_y} << 32)))
        , span(_mm_set1_epi64x(
              static_cast<std::int64_t>((std::uint64_t{w.span_x} | std::uint64_t{w.span_y} << 32) ^
                                        0x8000'0000'8000'0000u))) {}

    static __m128i load(const std::uint32_t* w) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(w));
    }
    // Tempered, top bit flipped: s.
    static __m128i temper4_signed(__m128i y) {
        y = _mm_xor_si128(y, _mm_srli_epi32(y, 11));
        y = _mm_xor_si128(
            y, _mm_and_si128(_mm_slli_epi32(y, 7), _mm_set1_epi32(static_cast<int>(0x9D2C'5680u))));
        y = _mm_xor_si128(y, _mm_and_si128(_mm_slli_epi32(y, 15),
                                           _mm_set1_epi32(static_cast<int>(0xEFC6'0000u))));
        return _mm_xor_si128(_mm_xor_si128(y, _mm_srli_epi32(y, 18)),
                             _mm_set1_epi32(static_cast<int>(0x8000'0000u)));
    }
    // h m + floor(l m / 2^16), rounded down by 2^16.
    __m128i offsets(__m128i s) const {
        return _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(s, upper_multiplier),
                                            _mm_mulhi_epu16(s, lower_multiplier)),
                              16);
    }
    // s - first is u - first with its top bit flipped, so a signed compare orders it unsigned.
    unsigned window_bits(__m128i s) const {
        const __m128i off = _mm_cmpgt_epi32(_mm_sub_epi32(s, first), span);
        return ~static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(off))) & 0xFu;
    }

    template <bool Paint>
    std::uint64_t step(const std::uint32_t* words, std::uint32_t* tempered, Tally& tally) const {
        const __m128i s0 = temper4_signed(load(words));
        const __m128i s1 = temper4_signed(load(words + 4));
        const __m128i pairs = _mm_packs_epi32(offsets(s0), offsets(s1));
        const __m128i outside = _mm_cmpgt_epi32(_mm_madd_epi16(pairs, pairs), radius_squared);
        // Four bits counted without POPCNT, which the baseline lacks.
        const auto bits = static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(outside)));
        const unsigned twos = bits - ((bits >> 1) & 0b0101u);
        std::uint64_t on_picture = 0;
        tally.add((twos & 0b11u) + (twos >> 2));
        if constexpr (Paint) {
            on_picture = window_bits(s0) | window_bits(s1) << 4;
            _mm_storeu_si128(reinterpret_cast<__m128i*>(tempered), s0);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(tempered + 4), s1);
        }
        return on_picture;
    }
};
#else
template <>
struct Portable::Mapping<RadiusClass::words> {
    static constexpr int points = 1;
    static constexpr std::uint32_t flip = 0;
    using Tally = StepCounts;
    std::int32_t multiplier;
    std::int32_t radius_squared;
    Window window;

    Mapping(const Params& p, const Window& w)
        : multiplier(static_cast<std::int32_t>(p.multiplier))
        , radius_squared(static_cast<std::int32_t>(p.radius_squared))
        , window(w) {}

    template <bool Paint>
    std::uint64_t step(const std::uint32_t* words, std::uint32_t* tempered, Tally& tally) const {
        const std::uint32_t x = temper(words[0]);
        const std::uint32_t y = temper(words[1]);
        if constexpr (Paint) {
            tempered[0] = x;
            tempered[1] = y;
        }
        const std::int32_t dx = word_offset(x, multiplier);
        const std::int32_t dy = word_offset(y, multiplier);
        tally.add(dx * dx + dy * dy > radius_squared ? 1u : 0u);
        return Paint ? on_picture(x, y, window) : 0;
    }
};
#endif

} // namespace estimation::point_loop_detail
