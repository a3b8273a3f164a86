// The block loop every point-loop path shares. A path is a class with
//   regenerate(state): the 624 words replaced by the next 624, untempered;
//   Mapping<C> for each RadiusClass C, built once a run from (Params, Window), with
//     `points`, how many points a step takes, `flip`, the bits it flips in the outputs, a Tally
//     (what it counts the points outside the circle in: add by step, count() at the end), and
//     step<Paint>(words, tempered, tally): for the 2 x points words there, the points outside
//     counted in the tally and, if Paint, the outputs (xor flip) in `tempered` and the result a
//     bit per word, in order, set when its coordinate lies on the picture.
// Everything else (blocks, the last points of a block, drawing, when to stop drawing) is here.
//
// Every point is painted the same colour and nothing reads the picture during the loop, so once
// every pixel the points can reach is black, painting changes nothing more: the loop checks this
// now and then and from then on only counts.
#pragma once

#include "mapping.h"
#include "point_loop.h"

#include <algorithm>
#include <bit>

namespace estimation::point_loop_detail {

inline constexpr std::int64_t points_per_block = Mt19937::state_size / 2;
// Blocks between two checks of whether the reachable pixels are all black: from 256 (80000 points,
// a fraction of the 400000 or so that fill a 200 x 200 box) doubling up to 4096, so the check's
// 40000-pixel scan costs little whether the picture fills up soon or never.
inline constexpr std::int64_t first_check_after = 256;
inline constexpr std::int64_t longest_check_interval = 4096;

// How many points a mapping has found outside the circle, for mappings that count them one step
// at a time; others keep their counts in vectors until the block ends.
struct StepCounts {
    std::int64_t outside = 0;
    void add(unsigned points) { outside += points; }
    std::int64_t count() const { return outside; }
};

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

// Draws the points whose bit 2i is set in `both`, from their outputs (xor flip) in `tempered`.
template <class Painter>
[[gnu::always_inline]] inline void paint_points(const std::uint32_t* tempered, std::uint32_t flip,
                                                std::uint64_t both, const Painter& paint) {
    for (; both != 0; both &= both - 1) {
        const int i = std::countr_zero(both);
        paint(tempered[i] ^ flip, tempered[i + 1] ^ flip);
    }
}

// Draws every point of a step, as for small radii, in a loop without a branch per point.
template <std::ptrdiff_t Points, class Painter>
[[gnu::always_inline]] inline void paint_all(const std::uint32_t* tempered, std::uint32_t flip,
                                             const Painter& paint) {
    for (std::ptrdiff_t i = 0; i < 2 * Points; i += 2)
        paint(tempered[i] ^ flip, tempered[i + 1] ^ flip);
}

// Bit 2i of the result: both coordinates of point i on the picture.
constexpr std::uint64_t whole_points(std::uint64_t on_picture) {
    return on_picture & (on_picture >> 1) & 0x5555'5555'5555'5555u;
}

// The points of one block outside the circle, step by step; the last few, fewer than a step, are
// taken from a copy padded with zero words, whose points are then discounted.
template <bool Paint, class Mapping, class Painter>
[[gnu::always_inline]] inline std::int64_t
block_outside(const std::uint32_t* words, std::ptrdiff_t points, const Mapping& mapping,
              const Painter& paint, bool padding_outside) {
    constexpr std::ptrdiff_t step = Mapping::points;
    alignas(64) std::array<std::uint32_t, 2 * step> tempered;
    typename Mapping::Tally tally;
    std::ptrdiff_t i = 0;
    for (; i + step <= points; i += step) {
        const std::uint64_t on_picture =
            mapping.template step<Paint>(words + 2 * i, tempered.data(), tally);
        // Tested for whole points, which keeps the branch predictable for large radii.
        if constexpr (Paint) {
            constexpr std::uint64_t every_point =
                whole_points(~std::uint64_t{0} >> (64 - 2 * step));
            const std::uint64_t both = whole_points(on_picture);
            if (both == every_point)
                paint_all<step>(tempered.data(), Mapping::flip, paint);
            else if (both != 0)
                paint_points(tempered.data(), Mapping::flip, both, paint);
        }
    }
    std::int64_t outside = tally.count();
    if constexpr (step > 1) {
        if (i < points) {
            const std::ptrdiff_t rest = points - i;
            alignas(64) std::array<std::uint32_t, 2 * step> padded{};
            std::copy_n(words + 2 * i, 2 * rest, padded.data());
            typename Mapping::Tally rest_tally;
            const std::uint64_t on_picture =
                mapping.template step<Paint>(padded.data(), tempered.data(), rest_tally);
            outside += rest_tally.count() - (padding_outside ? step - rest : 0);
            if constexpr (Paint)
                paint_points(tempered.data(), Mapping::flip,
                             whole_points(on_picture) & ((std::uint64_t{1} << 2 * rest) - 1),
                             paint);
        }
    }
    return outside;
}

template <class Path, RadiusClass C>
[[gnu::always_inline]] inline PointsResult run_blocks(Mt19937& generator, const Params& params,
                                                      std::int32_t count) {
    const Window window = picture_window(params);
    const typename Path::template Mapping<C> mapping(params, window);
    const Painter<is_mirrored(C)> paint(params);
    // Where the zero words of a padded step put their points.
    const std::int64_t zero_offset = unsigned_offset(temper(0), params);
    const bool padding_outside = !inside(zero_offset, zero_offset, params);
    auto& state = GeneratorAccess::words(generator);
    std::int64_t outside = 0;
    std::int64_t remaining = count;
    bool painting = !window.empty;
    std::int64_t check_interval = first_check_after;
    std::int64_t blocks_until_check = check_interval;
    std::int64_t points = 0;
    while (remaining > 0) {
        Path::regenerate(state);
        points = std::min(remaining, points_per_block);
        if (painting) {
            outside += block_outside<true>(state.data(), points, mapping, paint, padding_outside);
            if (--blocks_until_check == 0) {
                painting = !reachable_pixels_all_black(params);
                check_interval = std::min(2 * check_interval, longest_check_interval);
                blocks_until_check = check_interval;
            }
        } else {
            outside += block_outside<false>(state.data(), points, mapping, paint, padding_outside);
        }
        remaining -= points;
    }
    GeneratorAccess::set_index(generator, static_cast<std::size_t>(2 * points));
    PointsResult result;
    result.hits = static_cast<std::int32_t>(count - outside);
    result.last_x = offset(temper(state[static_cast<std::size_t>(2 * points - 2)]), params);
    result.last_y = offset(temper(state[static_cast<std::size_t>(2 * points - 1)]), params);
    return result;
}

// Inlined into each path's entry, which has that path's instruction set, so that the mappings are
// inlined in turn.
template <class Path>
[[gnu::always_inline]] inline PointsResult run_point_loop(Mt19937& generator, std::int32_t radius,
                                                          std::int32_t count, PixelGrid grid) {
    const Params params = Params::of(radius, grid);
    switch (radius_class(params)) {
    case RadiusClass::words:
        return run_blocks<Path, RadiusClass::words>(generator, params, count);
    case RadiusClass::pairs:
        return run_blocks<Path, RadiusClass::pairs>(generator, params, count);
    case RadiusClass::mirrored_pairs:
        return run_blocks<Path, RadiusClass::mirrored_pairs>(generator, params, count);
    case RadiusClass::wide:
        return run_blocks<Path, RadiusClass::wide>(generator, params, count);
    case RadiusClass::mirrored_wide:
        break;
    }
    return run_blocks<Path, RadiusClass::mirrored_wide>(generator, params, count);
}

} // namespace estimation::point_loop_detail
