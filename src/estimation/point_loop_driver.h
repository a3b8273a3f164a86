// The block loop every point-loop path shares; a Kernel supplies the state regeneration and the
// per-block work, the part that differs between instruction sets.
//
// Kernel::regenerate(state) replaces the 624 words by the next 624, untempered.
// Kernel::count(words, points, params) tempers 2 x points words, maps them to offsets and returns
//     how many points lie inside or on the circle.
// Kernel::paint(words, points, params) does the same and also sets each point's pixel to black.
//
// Every point is painted the same colour and nothing reads the picture during the loop, so once
// every pixel the points can reach is black, painting changes nothing more: the loop checks this
// now and then and from then on only counts.
#pragma once

#include "point_loop.h"

#include <algorithm>

namespace estimation::point_loop_detail {

inline constexpr std::int32_t centre = 100;
inline constexpr std::int64_t points_per_block = Mt19937::state_size / 2;
// Blocks between two checks of whether the reachable pixels are all black: from 256 (80000 points,
// a fraction of the 400000 or so that fill a 200 x 200 box) doubling up to 4096, so the check's
// 40000-pixel scan costs little whether the picture fills up soon or never.
inline constexpr std::int64_t first_check_after = 256;
inline constexpr std::int64_t longest_check_interval = 4096;

// Random(n) for n = 2R is floor(u n / 2^32). For R >= 0 the offset is that minus R. For R < 0,
// n + 1 = -(2|R| - 1) makes it -ceil(u (2|R| - 1) / 2^32), and the offset |R| minus the ceiling:
// a mirror image. Either way the offset is +-(v - middle) with v = (u m + round_up) / 2^32.
struct Params {
    std::uint64_t multiplier;     // m: 2R, or 2|R| - 1 for R < 0; below 2^32
    std::uint64_t round_up;       // 0, or 2^32 - 1 for R < 0
    std::int64_t middle;          // R, or |R| for R < 0
    bool mirrored;                // R < 0: the offset is middle - v
    std::uint64_t radius_squared; // R^2, below 2^62
    PixelGrid grid;

    static Params of(std::int32_t radius, PixelGrid grid) {
        const std::int64_t r = radius;
        if (r >= 0)
            return {static_cast<std::uint64_t>(2 * r), 0,   r, false,
                    static_cast<std::uint64_t>(r * r), grid};
        return {static_cast<std::uint64_t>(-2 * r - 1), 0xFFFF'FFFFu, -r, true,
                static_cast<std::uint64_t>(r * r),      grid};
    }
    // The offsets of points lie in first_offset ... last_offset.
    std::int64_t first_offset() const { return mirrored ? 1 - middle : -middle; }
    std::int64_t last_offset() const {
        return mirrored ? middle : std::max<std::int64_t>(middle - 1, 0);
    }
};

constexpr std::uint32_t temper(std::uint32_t y) {
    return Mt19937::temper(y);
}

// v - middle: the offset up to its sign, which the hit test does not need.
constexpr std::int64_t unsigned_offset(std::uint32_t u, const Params& p) {
    return static_cast<std::int64_t>((std::uint64_t{u} * p.multiplier + p.round_up) >> 32) -
           p.middle;
}

// The point's offset from the centre for one output: Random(2R) - R.
constexpr std::int64_t offset(std::uint32_t u, const Params& p) {
    const std::int64_t d = unsigned_offset(u, p);
    return p.mirrored ? -d : d;
}

// True when every pixel a point of this radius can land on is black.
inline bool reachable_pixels_all_black(const Params& p) {
    const std::int64_t first_x = std::max<std::int64_t>(centre + p.first_offset(), 0);
    const std::int64_t first_y = first_x;
    const std::int64_t last_x = std::min<std::int64_t>(centre + p.last_offset(), p.grid.width - 1);
    const std::int64_t last_y = std::min<std::int64_t>(centre + p.last_offset(), p.grid.height - 1);
    for (std::int64_t y = first_y; y <= last_y; ++y) {
        const Color* row = p.grid.pixels + y * p.grid.width;
        Color any = 0;
        for (std::int64_t x = first_x; x <= last_x; ++x)
            any |= row[x];
        if (any != black)
            return false;
    }
    return true;
}

// Inlined into each path's entry, which has that path's instruction set, so that the kernel is
// inlined in turn.
template <class Kernel>
[[gnu::always_inline]] inline PointsResult run_point_loop(Mt19937& generator, std::int32_t radius,
                                                          std::int32_t count, PixelGrid grid) {
    const Params params = Params::of(radius, grid);
    auto& state = generator.state();
    std::int64_t hits = 0;
    std::int64_t remaining = count;
    bool painting = true;
    std::int64_t check_interval = first_check_after;
    std::int64_t blocks_until_check = check_interval;
    std::int64_t points = 0;
    while (remaining > 0) {
        Kernel::regenerate(state);
        points = std::min(remaining, points_per_block);
        const auto block_points = static_cast<int>(points);
        if (painting) {
            hits += Kernel::paint(state.data(), block_points, params);
            if (--blocks_until_check == 0) {
                painting = !reachable_pixels_all_black(params);
                check_interval = std::min(2 * check_interval, longest_check_interval);
                blocks_until_check = check_interval;
            }
        } else {
            hits += Kernel::count(state.data(), block_points, params);
        }
        remaining -= points;
    }
    generator.set_index(static_cast<std::size_t>(2 * points));
    PointsResult result;
    result.hits = static_cast<std::int32_t>(hits);
    result.last_x = offset(temper(state[static_cast<std::size_t>(2 * points - 2)]), params);
    result.last_y = offset(temper(state[static_cast<std::size_t>(2 * points - 1)]), params);
    return result;
}

} // namespace estimation::point_loop_detail
