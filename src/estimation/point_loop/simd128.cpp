#include "entry.h"

#if defined(__wasm_simd128__)
#include "generator_alone.h"
#include "simd128.h"

#include <algorithm>
#endif

namespace estimation::point_loop_detail {

#if defined(__wasm_simd128__)
namespace {

// The browser's engine runs a function first as compiled in haste, and its optimised code, made
// meanwhile, only from the function's next call on: a long run goes in chunks of whole blocks,
// each a call of its own, so that all but the first take the optimised loop.
constexpr std::int32_t chunk_points = static_cast<std::int32_t>(points_per_block * 2048);

// One function for each radius class: the engine's optimiser then compiles only the class a run
// takes, and sooner than the five together.
template <RadiusClass C>
[[gnu::noinline]] PointsResult plot_class(Mt19937& generator, const Params& params,
                                          std::int32_t count) {
    return run_blocks<Simd128Path, C>(generator, params, count);
}

PointsResult plot_chunk(Mt19937& generator, std::int32_t radius, std::int32_t count,
                        PixelGrid grid) {
    const Params params = Params::of(radius, grid);
    switch (radius_class(params)) {
    case RadiusClass::words:
        return plot_class<RadiusClass::words>(generator, params, count);
    case RadiusClass::pairs:
        return plot_class<RadiusClass::pairs>(generator, params, count);
    case RadiusClass::mirrored_pairs:
        return plot_class<RadiusClass::mirrored_pairs>(generator, params, count);
    case RadiusClass::wide:
        return plot_class<RadiusClass::wide>(generator, params, count);
    case RadiusClass::mirrored_wide:
        break;
    }
    return plot_class<RadiusClass::mirrored_wide>(generator, params, count);
}

// Called through a pointer the optimisers cannot see through, so that the chunk stays a function
// of its own in the module (the module's optimiser inlines a function called from one place).
PointsResult (*volatile const chunk_loop)(Mt19937&, std::int32_t, std::int32_t,
                                          PixelGrid) = &plot_chunk;

PointsResult plot_points(Mt19937& generator, std::int32_t radius, std::int32_t count,
                         PixelGrid grid) {
    PointsResult result;
    std::int32_t hits = 0;
    // Once every pixel the points can reach is black, more points change none: the chunks after
    // that draw on no picture at all and only count.
    bool painting = true;
    while (count > 0) {
        const std::int32_t points = std::min(count, chunk_points);
        result =
            chunk_loop(generator, radius, points, painting ? grid : PixelGrid{grid.pixels, 0, 0});
        hits += result.hits;
        count -= points;
        painting = painting && !reachable_pixels_all_black(Params::of(radius, grid));
    }
    result.hits = hits;
    return result;
}

std::uint32_t generate(Mt19937& generator, std::int64_t outputs) {
    return generate_alone<Simd128Path>(generator, outputs);
}

} // namespace

const PathEntry simd128_entry{.plot_points = plot_points, .generate = generate};
#else
const PathEntry simd128_entry{.other_processor = "SIMD128 (a WebAssembly build with -msimd128)"};
#endif

} // namespace estimation::point_loop_detail
