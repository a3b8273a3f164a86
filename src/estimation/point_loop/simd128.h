// The SIMD128 path of a WebAssembly build: the words regenerated four at a time, and four points
// at a time for every |R| <= 32767 in 16- and 32-bit lanes; the wide classes take the scalar
// path's exact 64-bit test. Built only with -msimd128, where every function may use SIMD128.
#pragma once

#include "driver.h"
#include "scalar.h"

#include <wasm_simd128.h>

namespace estimation::point_loop_detail {

struct Simd128 {
    static v128_t load(const std::uint32_t* p) { return wasm_v128_load(p); }
    static void store(std::uint32_t* p, v128_t v) { wasm_v128_store(p, v); }

    // The value read afresh from memory, and what the compiler knows of it forgotten, at each
    // use: a multiplier it knows for a splat, or one whose lanes it can widen once before the
    // loop, turns the widening multiply into a full 64 x 64-bit one, which the engine emulates
    // with three 32-bit multiplies. (A volatile load, not an empty asm statement on the value:
    // LLVM 19's WebAssembly back end fails on a v128 operand of inline asm.)
    static v128_t opaque(const v128_t& v) { return *static_cast<const volatile v128_t*>(&v); }

    // Four words of the regeneration at once: twist of each word, its successor and the word 397
    // further on.
    static v128_t twist4(v128_t current, v128_t next, v128_t far) {
        const v128_t y = wasm_v128_or(wasm_v128_and(current, wasm_u32x4_const_splat(0x8000'0000u)),
                                      wasm_v128_and(next, wasm_u32x4_const_splat(0x7FFF'FFFFu)));
        // 0 - (y & 1): the lowest bit spread over the word
        const v128_t odd = wasm_i32x4_shr(wasm_i32x4_shl(y, 31), 31);
        return wasm_v128_xor(wasm_v128_xor(far, wasm_u32x4_shr(y, 1)),
                             wasm_v128_and(odd, wasm_u32x4_const_splat(0x9908'B0DFu)));
    }

    // Mt19937::regenerate, four words at a time wherever the four far words are all old or all
    // new: 0 ... 223 read the words 397 on, not yet regenerated; 227 ... 622 the words 227 back,
    // regenerated already; the rest one at a time. A function of its own, called once a block:
    // inlined into the point loop's one large function, JavaScriptCore's optimiser kept every
    // vector constant of both loops in the stack frame and loaded it at each use.
    [[gnu::noinline]] static void
    regenerate(std::array<std::uint32_t, Mt19937::state_size>& state) {
        constexpr std::size_t shift = 397;
        constexpr std::size_t near_end = Mt19937::state_size - shift; // 227
        constexpr std::size_t vector_end = near_end / 4 * 4;          // 224
        std::uint32_t* s = state.data();
        for (std::size_t i = 0; i < vector_end; i += 4)
            store(s + i, twist4(load(s + i), load(s + i + 1), load(s + i + shift)));
        for (std::size_t i = vector_end; i < near_end; ++i)
            s[i] = Mt19937::twist(s[i], s[i + 1], s[i + shift]);
        // 227 ... 622: 396 words, 99 vectors
        for (std::size_t i = near_end; i < Mt19937::state_size - 1; i += 4)
            store(s + i, twist4(load(s + i), load(s + i + 1), load(s + i - near_end)));
        s[Mt19937::state_size - 1] = Mt19937::twist(s[Mt19937::state_size - 1], s[0], s[shift - 1]);
    }
    static_assert((Mt19937::state_size - 1 - (Mt19937::state_size - 397)) % 4 == 0);

    static v128_t temper4(v128_t y) {
        y = wasm_v128_xor(y, wasm_u32x4_shr(y, Mt19937::tempering_u));
        y = wasm_v128_xor(y, wasm_v128_and(wasm_i32x4_shl(y, Mt19937::tempering_s),
                                           wasm_u32x4_const_splat(Mt19937::tempering_b)));
        y = wasm_v128_xor(y, wasm_v128_and(wasm_i32x4_shl(y, Mt19937::tempering_t),
                                           wasm_u32x4_const_splat(Mt19937::tempering_c)));
        return wasm_v128_xor(y, wasm_u32x4_shr(y, Mt19937::tempering_l));
    }

    // Points outside the circle, counted in vector lanes (the compare masks, -1 each, subtracted)
    // until the block ends: at most 312 a lane.
    struct Tally32 {
        v128_t lanes = wasm_i32x4_const_splat(0);
        void add(v128_t mask) { lanes = wasm_i32x4_sub(lanes, mask); }
        std::int64_t count() const {
            return std::int64_t{wasm_i32x4_extract_lane(lanes, 0)} +
                   wasm_i32x4_extract_lane(lanes, 1) + wasm_i32x4_extract_lane(lanes, 2) +
                   wasm_i32x4_extract_lane(lanes, 3);
        }
    };

    // The window test of four tempered outputs (x, y, x, y), one bit each in order.
    struct WindowTest {
        v128_t first;
        v128_t span;

        explicit WindowTest(const Window& w)
            : first(wasm_u32x4_make(w.first_x, w.first_y, w.first_x, w.first_y))
            , span(wasm_u32x4_make(w.span_x, w.span_y, w.span_x, w.span_y)) {}

        unsigned operator()(v128_t t) const {
            return wasm_i32x4_bitmask(wasm_u32x4_le(wasm_i32x4_sub(t, first), span));
        }
    };
};

// Every class with |R| <= 32767, four points from eight outputs: v, the upper half of u m (plus
// 2^32 - 1 for a mirrored radius), from the lanes' 64-bit products; v fits 16 bits unsigned and
// d = v - middle 16 bits signed, so d is taken in 16-bit lanes (mod 2^16, exact) packed as (x, y)
// pairs whose dot product is x^2 + y^2 (at most 2^31 - 2^17).
template <bool Mirrored>
struct Simd128PairMapping {
    static constexpr int points = 4;
    static constexpr std::uint32_t flip = 0;
    using Tally = Simd128::Tally32;
    v128_t multiplier;
    v128_t round_up;
    v128_t middle;
    v128_t radius_squared;
    Simd128::WindowTest window;

    Simd128PairMapping(const Params& p, const Window& w)
        : multiplier(wasm_u32x4_splat(static_cast<std::uint32_t>(p.multiplier)))
        , round_up(wasm_u64x2_splat(p.round_up))
        , middle(wasm_i16x8_splat(static_cast<std::int16_t>(p.middle)))
        , radius_squared(wasm_i32x4_splat(static_cast<std::int32_t>(p.radius_squared)))
        , window(w) {}

    // v for four outputs in the odd 16-bit lanes: each 64-bit product's upper half, below 2^16,
    // narrowed exactly (the lower halves saturate and are dropped).
    v128_t values(v128_t u) const {
        const v128_t m = Simd128::opaque(multiplier);
        v128_t low = wasm_u64x2_extmul_low_u32x4(u, m);
        v128_t high = wasm_u64x2_extmul_high_u32x4(u, m);
        if constexpr (Mirrored) {
            low = wasm_i64x2_add(low, round_up);
            high = wasm_i64x2_add(high, round_up);
        }
        return wasm_u16x8_narrow_i32x4(low, high);
    }

    template <bool Paint>
    std::uint64_t step(const std::uint32_t* w, std::uint32_t* tempered, Tally& tally) const {
        const v128_t u0 = Simd128::temper4(Simd128::load(w));
        const v128_t u1 = Simd128::temper4(Simd128::load(w + 4));
        // one shuffle of 16-bit lanes where the 32-bit offsets took two (JavaScriptCore makes
        // each of two pshufb and an or)
        const v128_t pairs = wasm_i16x8_sub(
            wasm_i16x8_shuffle(values(u0), values(u1), 1, 3, 5, 7, 9, 11, 13, 15), middle);
        tally.add(wasm_i32x4_gt(wasm_i32x4_dot_i16x8(pairs, pairs), radius_squared));
        if constexpr (!Paint)
            return 0;
        Simd128::store(tempered, u0);
        Simd128::store(tempered + 4, u1);
        return window(u0) | window(u1) << 4;
    }
};

// The generator alone: four tempered outputs at a time folded by xor.
struct Simd128Lanes {
    static constexpr std::size_t words = 4;
    v128_t folded = wasm_i32x4_const_splat(0);
    void fold(const std::uint32_t* w) {
        folded = wasm_v128_xor(folded, Simd128::temper4(Simd128::load(w)));
    }
    std::uint32_t all() const {
        return wasm_u32x4_extract_lane(folded, 0) ^ wasm_u32x4_extract_lane(folded, 1) ^
               wasm_u32x4_extract_lane(folded, 2) ^ wasm_u32x4_extract_lane(folded, 3);
    }
};

struct Simd128Path : Simd128 {
    template <RadiusClass C>
    using Mapping =
        std::conditional_t<is_wide(C), ScalarWideMapping, Simd128PairMapping<is_mirrored(C)>>;
    using Lanes = Simd128Lanes;
};

} // namespace estimation::point_loop_detail
