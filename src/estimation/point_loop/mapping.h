// How the point loop turns generator outputs into points, written once for every path: the offset
// mapping, the hit test, the radius classes whose arithmetic the paths vectorise, and which
// outputs land on the picture.
#pragma once

#include "estimation/mt19937.h"
#include "estimation/surface.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace estimation::point_loop_detail {

// Only the point loop reads and writes the generator's words directly.
struct GeneratorAccess {
    static std::array<std::uint32_t, Mt19937::state_size>& words(Mt19937& generator) {
        return generator.state_;
    }
    static void set_index(Mt19937& generator, std::size_t index) { generator.index_ = index; }
};

constexpr std::uint32_t temper(std::uint32_t y) {
    return Mt19937::temper(y);
}

// Random(n) for n = 2R is floor(u n / 2^32). For R >= 0 the offset is that minus R. For R < 0,
// n + 1 = -(2|R| - 1) makes it -ceil(u (2|R| - 1) / 2^32), and the offset |R| minus the ceiling:
// a mirror image. Either way the offset is +-d, d = v - middle, v = (u m + round_up) / 2^32; d
// grows with u, and the hit test needs only d.
struct Params {
    std::uint64_t multiplier;     // m: 2R, or 2|R| - 1 for R < 0; below 2^32
    std::uint64_t round_up;       // 0, or 2^32 - 1 for R < 0
    std::int64_t middle;          // R, or |R| for R < 0; at most 2^31
    bool mirrored;                // R < 0: the offset is -d
    std::uint64_t radius_squared; // R^2, at most 2^62
    PixelGrid grid;

    static Params of(std::int32_t radius, PixelGrid grid) {
        const std::int64_t r = radius;
        if (r >= 0)
            return {.multiplier = static_cast<std::uint64_t>(2 * r),
                    .round_up = 0,
                    .middle = r,
                    .mirrored = false,
                    .radius_squared = static_cast<std::uint64_t>(r * r),
                    .grid = grid};
        return {.multiplier = static_cast<std::uint64_t>(-2 * r - 1),
                .round_up = 0xFFFF'FFFFu,
                .middle = -r,
                .mirrored = true,
                .radius_squared = static_cast<std::uint64_t>(r * r),
                .grid = grid};
    }
    // d in one step: d lies in -2^31 ... 2^31 - 1, so bits 32 ... 63 of u m + biased_round_up
    // (mod 2^64) are d as a signed 32-bit number.
    std::uint64_t biased_round_up() const {
        return round_up - (static_cast<std::uint64_t>(middle) << 32);
    }
    // The offsets of points lie in first_offset ... last_offset.
    std::int64_t first_offset() const { return mirrored ? 1 - middle : -middle; }
    std::int64_t last_offset() const {
        return mirrored ? middle : std::max<std::int64_t>(middle - 1, 0);
    }
};

// d = v - middle: the offset up to its sign.
constexpr std::int64_t unsigned_offset(std::uint32_t u, const Params& p) {
    return static_cast<std::int64_t>((std::uint64_t{u} * p.multiplier + p.round_up) >> 32) -
           p.middle;
}

// The point's offset from the centre for one output: Random(2R) - R.
constexpr std::int64_t offset(std::uint32_t u, const Params& p) {
    const std::int64_t d = unsigned_offset(u, p);
    return p.mirrored ? -d : d;
}

// The hit test, exact for every radius: |d| <= 2^31, so the squares sum to at most 2^63. Vector
// paths with signed 64-bit compares test y^2 > R^2 - x^2 instead (x^2 <= R^2), which never
// overflows.
constexpr bool inside(std::int64_t dx, std::int64_t dy, const Params& p) {
    return static_cast<std::uint64_t>(dx * dx) + static_cast<std::uint64_t>(dy * dy) <=
           p.radius_squared;
}

// The radius classes. Each path has a mapping for each, and may use a wider class's arithmetic
// for a narrower one; the hit count is the same either way.
enum class RadiusClass {
    // 0 <= R <= 16383: m = 2R fits 15 bits. With s = u - 2^31 (u with its top bit flipped, read
    // as signed), floor(u m / 2^32) - R = floor(s m / 2^32), and with s = h 2^16 + l (h the signed
    // upper half, l the unsigned lower one) that is floor((h m + floor(l m / 2^16)) / 2^16): 16-bit
    // multiplies only. Offsets fit 16 bits and their squares' sum 31.
    words,
    // Any other |R| <= 32767: offsets fit 16 bits and their squares' sum 31.
    pairs,
    mirrored_pairs,
    // Every other radius, -2^31 included: offsets in 64 bits.
    wide,
    mirrored_wide,
};

constexpr bool is_mirrored(RadiusClass c) {
    return c == RadiusClass::mirrored_pairs || c == RadiusClass::mirrored_wide;
}
constexpr bool is_wide(RadiusClass c) {
    return c == RadiusClass::wide || c == RadiusClass::mirrored_wide;
}

inline constexpr std::int64_t word_radius = 16383;
inline constexpr std::int64_t pair_radius = 32767;

constexpr RadiusClass radius_class(const Params& p) {
    if (p.mirrored)
        return p.middle <= pair_radius ? RadiusClass::mirrored_pairs : RadiusClass::mirrored_wide;
    return p.middle <= word_radius   ? RadiusClass::words
           : p.middle <= pair_radius ? RadiusClass::pairs
                                     : RadiusClass::wide;
}

// The outputs whose points land on the picture. d grows with u, so on each axis they form one
// interval of u, first ... first + span; the paths test each output against it with one unsigned
// compare, and only the points that pass are drawn.
struct Window {
    std::uint32_t first_x = 0;
    std::uint32_t span_x = 0;
    std::uint32_t first_y = 0;
    std::uint32_t span_y = 0;
    bool empty = true; // no point can land on the picture
};

// The least u whose d is at least `least`, or 2^32 if there is none.
constexpr std::uint64_t first_output_reaching(std::int64_t least, const Params& p) {
    std::uint64_t low = 0;
    std::uint64_t high = std::uint64_t{1} << 32;
    while (low < high) {
        const std::uint64_t middle = (low + high) / 2;
        if (unsigned_offset(static_cast<std::uint32_t>(middle), p) >= least)
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

// The outputs that put the point's coordinate on 0 ... extent - 1; false if there are none.
constexpr bool axis_window(std::int64_t extent, const Params& p, std::uint32_t& first,
                           std::uint32_t& span) {
    // centre + d or centre - d on the picture
    const std::int64_t least = p.mirrored ? centre - extent + 1 : -centre;
    const std::int64_t most = p.mirrored ? centre : extent - 1 - centre;
    const std::uint64_t begin = first_output_reaching(least, p);
    const std::uint64_t end = first_output_reaching(most + 1, p);
    if (extent <= 0 || begin >= end)
        return false;
    first = static_cast<std::uint32_t>(begin);
    span = static_cast<std::uint32_t>(end - 1 - begin);
    return true;
}

constexpr Window picture_window(const Params& p) {
    Window w;
    w.empty = !(axis_window(p.grid.width, p, w.first_x, w.span_x) &&
                axis_window(p.grid.height, p, w.first_y, w.span_y));
    return w;
}

// Draws the points the window has found on the picture: the pixel of outputs (x, y) lies in column
// base + v(x) and row base + v(y), or base - v for a mirrored radius.
template <bool Mirrored>
struct Painter {
    std::uint64_t multiplier;
    std::uint64_t round_up;
    std::int64_t base; // centre - middle, or centre + middle
    std::uint64_t width;
    std::uint64_t height;
    Color* pixels;

    explicit Painter(const Params& p)
        : multiplier(p.multiplier)
        , round_up(p.round_up)
        , base(Mirrored ? centre + p.middle : centre - p.middle)
        , width(static_cast<std::uint64_t>(p.grid.width))
        , height(static_cast<std::uint64_t>(p.grid.height))
        , pixels(p.grid.pixels) {}

    std::uint64_t coordinate(std::uint32_t u) const {
        std::uint64_t product = u * multiplier;
        if constexpr (Mirrored)
            product += round_up;
        const auto v = static_cast<std::int64_t>(product >> 32);
        return static_cast<std::uint64_t>(Mirrored ? base - v : base + v);
    }
    void operator()(std::uint32_t x, std::uint32_t y) const {
        const std::uint64_t column = coordinate(x);
        const std::uint64_t row = coordinate(y);
        if (column < width && row < height)
            pixels[row * width + column] = black;
    }
};

} // namespace estimation::point_loop_detail
