// The portable path: plain C++ for the compiler's vectoriser, with SSE2 by hand for the words and
// wide classes on x86-64.
#pragma once

#include "driver.h"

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
};

// One point a step, for the compiler's vectoriser: Derived::outside(x, y) tests the two
// tempered outputs.
template <class Derived>
struct ScalarStep {
    static constexpr int points = 1;
    static constexpr std::uint32_t flip = 0;
    using Tally = StepCounts;

    template <bool Paint>
    std::uint64_t step(const std::uint32_t* words, std::uint32_t* tempered, Tally& tally) const {
        const auto& mapping = static_cast<const Derived&>(*this);
        const std::uint32_t x = temper(words[0]);
        const std::uint32_t y = temper(words[1]);
        if constexpr (Paint) {
            tempered[0] = x;
            tempered[1] = y;
        }
        tally.add(mapping.outside(x, y) ? 1u : 0u);
        return Paint ? on_picture(x, y, mapping.window) : 0;
    }

private:
    // Only Derived builds its step: a mapping cannot take another mapping's by mistake.
    ScalarStep() = default;
    friend Derived;
};

// Offsets, squares and their sum in 32 bits: every class with |R| <= 32767.
struct PortablePairMapping : ScalarStep<PortablePairMapping> {
    std::uint64_t multiplier;
    std::uint64_t round_up;
    std::int32_t middle;
    std::int32_t radius_squared;
    Window window;

    PortablePairMapping(const Params& p, const Window& w)
        : multiplier(p.multiplier)
        , round_up(p.round_up)
        , middle(static_cast<std::int32_t>(p.middle))
        , radius_squared(static_cast<std::int32_t>(p.radius_squared))
        , window(w) {}

    std::int32_t offset(std::uint32_t u) const {
        return static_cast<std::int32_t>((u * multiplier + round_up) >> 32) - middle;
    }
    bool outside(std::uint32_t x, std::uint32_t y) const {
        const std::int32_t dx = offset(x);
        const std::int32_t dy = offset(y);
        return dx * dx + dy * dy > radius_squared;
    }
};

#if defined(__x86_64__)
// SSE2, which every x86-64 processor has: its 16-bit multiplies serve the words class and its
// unsigned 32 x 32-bit multiply the wide ones; the compiler's vectoriser has no 32-bit multiply
// to use, so these are by hand.
struct Sse2 {
    static __m128i load(const std::uint32_t* w) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(w));
    }
    static void store(std::uint32_t* p, __m128i v) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
    }

    // Four outputs; Flip is xor-ed in at the end (2^31: the outputs read as signed s).
    template <std::uint32_t Flip>
    static __m128i temper4(__m128i y) {
        y = _mm_xor_si128(y, _mm_srli_epi32(y, Mt19937::tempering_u));
        y = _mm_xor_si128(y, _mm_and_si128(_mm_slli_epi32(y, Mt19937::tempering_s),
                                           _mm_set1_epi32(static_cast<int>(Mt19937::tempering_b))));
        y = _mm_xor_si128(y, _mm_and_si128(_mm_slli_epi32(y, Mt19937::tempering_t),
                                           _mm_set1_epi32(static_cast<int>(Mt19937::tempering_c))));
        y = _mm_xor_si128(y, _mm_srli_epi32(y, Mt19937::tempering_l));
        if constexpr (Flip != 0)
            y = _mm_xor_si128(y, _mm_set1_epi32(static_cast<int>(Flip)));
        return y;
    }

    // Points outside the circle, counted in vector lanes until the block ends: 32-bit lanes take
    // compare masks (-1 each, subtracted), 64-bit lanes take 0 or 1 (added).
    struct Tally32 {
        __m128i lanes = _mm_setzero_si128();
        void add(__m128i mask) { lanes = _mm_sub_epi32(lanes, mask); }
        std::int64_t count() const {
            alignas(16) std::int32_t lane[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(lane), lanes);
            return std::int64_t{lane[0]} + lane[1] + lane[2] + lane[3];
        }
    };
    struct Tally64 {
        __m128i lanes = _mm_setzero_si128();
        void add(__m128i ones) { lanes = _mm_add_epi64(lanes, ones); }
        std::int64_t count() const {
            alignas(16) std::int64_t lane[2];
            _mm_store_si128(reinterpret_cast<__m128i*>(lane), lanes);
            return lane[0] + lane[1];
        }
    };

    // The window test of four tempered outputs, one bit each in order. With the top bit flipped
    // on both sides a signed compare orders them unsigned.
    struct WindowTest {
        __m128i first;
        __m128i span;

        WindowTest(const Window& w, bool flipped)
            : first(_mm_set1_epi64x(static_cast<std::int64_t>(
                  (std::uint64_t{w.first_x} | std::uint64_t{w.first_y} << 32) ^
                  (flipped ? 0 : 0x8000'0000'8000'0000u))))
            , span(_mm_set1_epi64x(static_cast<std::int64_t>(
                  (std::uint64_t{w.span_x} | std::uint64_t{w.span_y} << 32) ^
                  0x8000'0000'8000'0000u))) {}

        unsigned operator()(__m128i t) const {
            const __m128i off = _mm_cmpgt_epi32(_mm_sub_epi32(t, first), span);
            return ~static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(off))) & 0xFu;
        }
    };
};

// The words class four points at a time: s = h 2^16 + l; the lower-word multiplier pairs l with m
// and h with 0, the upper one l with 0 and h with m.
struct Sse2WordMapping {
    static constexpr int points = 4;
    static constexpr std::uint32_t flip = 0x8000'0000u;
    using Tally = Sse2::Tally32;
    __m128i lower_multiplier;
    __m128i upper_multiplier;
    __m128i radius_squared;
    Sse2::WindowTest window;

    Sse2WordMapping(const Params& p, const Window& w)
        : lower_multiplier(_mm_set1_epi32(static_cast<int>(p.multiplier)))
        , upper_multiplier(_mm_set1_epi32(static_cast<int>(p.multiplier << 16)))
        , radius_squared(_mm_set1_epi32(static_cast<int>(p.radius_squared)))
        , window(w, true) {}

    // h m + floor(l m / 2^16), rounded down by 2^16.
    __m128i offsets(__m128i s) const {
        return _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(s, upper_multiplier),
                                            _mm_mulhi_epu16(s, lower_multiplier)),
                              16);
    }

    template <bool Paint>
    std::uint64_t step(const std::uint32_t* words, std::uint32_t* tempered, Tally& tally) const {
        const __m128i s0 = Sse2::temper4<flip>(Sse2::load(words));
        const __m128i s1 = Sse2::temper4<flip>(Sse2::load(words + 4));
        const __m128i pairs = _mm_packs_epi32(offsets(s0), offsets(s1));
        const __m128i outside = _mm_cmpgt_epi32(_mm_madd_epi16(pairs, pairs), radius_squared);
        tally.add(outside);
        std::uint64_t on_picture = 0;
        if constexpr (Paint) {
            on_picture = window(s0) | window(s1) << 4;
            Sse2::store(tempered, s0);
            Sse2::store(tempered + 4, s1);
        }
        return on_picture;
    }
};

// The wide classes two points at a time in 64-bit lanes: d = v - middle from the unsigned
// products, |d| <= 2^31 squared by the unsigned multiply, and outside when R^2 - x^2 - y^2 < 0
// (x^2 <= R^2, so no step overflows).
struct PortableWideMapping {
    static constexpr int points = 2;
    static constexpr std::uint32_t flip = 0;
    using Tally = Sse2::Tally64;
    __m128i multiplier;
    __m128i biased_round_up;
    __m128i radius_squared;
    Sse2::WindowTest window;

    PortableWideMapping(const Params& p, const Window& w)
        : multiplier(_mm_set1_epi64x(static_cast<std::int64_t>(p.multiplier)))
        , biased_round_up(_mm_set1_epi64x(static_cast<std::int64_t>(p.biased_round_up())))
        , radius_squared(_mm_set1_epi64x(static_cast<std::int64_t>(p.radius_squared)))
        , window(w, false) {}

    // The squares of d for the outputs in the even lanes.
    __m128i squares(__m128i u) const {
        const __m128i d =
            _mm_srli_epi64(_mm_add_epi64(_mm_mul_epu32(u, multiplier), biased_round_up),
                           32); // in the lower half (see biased_round_up)
        const __m128i sign = _mm_srai_epi32(d, 31);
        const __m128i magnitude = _mm_sub_epi32(_mm_xor_si128(d, sign), sign);
        return _mm_mul_epu32(magnitude, magnitude);
    }

    template <bool Paint>
    std::uint64_t step(const std::uint32_t* words, std::uint32_t* tempered, Tally& tally) const {
        const __m128i u = Sse2::temper4<flip>(Sse2::load(words));
        const __m128i rest = _mm_sub_epi64(_mm_sub_epi64(radius_squared, squares(u)),
                                           squares(_mm_srli_epi64(u, 32)));
        tally.add(_mm_srli_epi64(rest, 63)); // the sign: outside
        std::uint64_t on_picture = 0;
        if constexpr (Paint) {
            on_picture = window(u);
            Sse2::store(tempered, u);
        }
        return on_picture;
    }
};

#else
// The exact test in 64 bits.
struct ScalarWideMapping : ScalarStep<ScalarWideMapping> {
    Params params;
    Window window;

    ScalarWideMapping(const Params& p, const Window& w)
        : params(p)
        , window(w) {}

    bool outside(std::uint32_t x, std::uint32_t y) const {
        return !inside(unsigned_offset(x, params), unsigned_offset(y, params), params);
    }
};

#endif

// The generator alone: the tempered outputs folded by xor, with SSE2 four at a time.
#if defined(__x86_64__)
struct PortableLanes {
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
#else
struct PortableLanes {
    static constexpr std::size_t words = 1;
    std::uint32_t folded = 0;
    void fold(const std::uint32_t* w) { folded ^= temper(*w); }
    std::uint32_t all() const { return folded; }
};
#endif

// The path. With SSE2 the wide arithmetic, two points at a time, beats the pairs arithmetic one
// at a time and serves every class but the words; elsewhere the vectoriser takes the pairs
// arithmetic for every class but the wide ones.
struct PortablePath : Portable {
    template <RadiusClass C>
#if defined(__x86_64__)
    using Mapping =
        std::conditional_t<C == RadiusClass::words, Sse2WordMapping, PortableWideMapping>;
#else
    using Mapping = std::conditional_t<is_wide(C), ScalarWideMapping, PortablePairMapping>;
#endif
    using Lanes = PortableLanes;
};

} // namespace estimation::point_loop_detail
