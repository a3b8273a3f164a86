// The scalar path: plain C++, one point a step, for the compiler's vectoriser on every processor
// (SSE2 on x86-64, NEON on arm64, SIMD128 in a WebAssembly build). Its wide mapping serves the
// SIMD128 path too.
#pragma once

#include "driver.h"

namespace estimation::point_loop_detail {

// The window test of one point's two tempered outputs.
inline std::uint64_t on_picture(std::uint32_t x, std::uint32_t y, const Window& w) {
    return (x - w.first_x <= w.span_x ? 1u : 0u) | (y - w.first_y <= w.span_y ? 2u : 0u);
}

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
struct ScalarPairMapping : ScalarStep<ScalarPairMapping> {
    std::uint64_t multiplier;
    std::uint64_t round_up;
    std::int32_t middle;
    std::int32_t radius_squared;
    Window window;

    ScalarPairMapping(const Params& p, const Window& w)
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

// The generator alone: the tempered outputs folded by xor one by one.
struct ScalarLanes {
    static constexpr std::size_t words = 1;
    std::uint32_t folded = 0;
    void fold(const std::uint32_t* w) { folded ^= temper(*w); }
    std::uint32_t all() const { return folded; }
};

// The path: the pairs arithmetic, which the vectoriser takes, for every class but the wide ones.
struct ScalarPath {
    static void regenerate(std::array<std::uint32_t, Mt19937::state_size>& state) {
        Mt19937::regenerate(state);
    }
    template <RadiusClass C>
    using Mapping = std::conditional_t<is_wide(C), ScalarWideMapping, ScalarPairMapping>;
    using Lanes = ScalarLanes;
};

} // namespace estimation::point_loop_detail
