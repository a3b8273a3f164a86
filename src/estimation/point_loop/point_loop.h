// The point loop of a run on a surface whose pixels it may write directly: the same points, pixels,
// count and last offsets as drawing one point at a time, computed block by block.
#pragma once

#include "estimation/mt19937.h"
#include "estimation/surface.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace estimation {

struct PointsResult {
    std::int32_t hits = 0;
    std::int64_t last_x = 0; // offsets of the last point
    std::int64_t last_y = 0;
};

// What the block loops need of a run: count >= 1 and a generator at the end of its state (as
// Randomize leaves it, so every point's two outputs lie in one block of 624). Every radius fits.
constexpr bool fits_point_loop(const Mt19937& generator, std::int32_t count) {
    return count >= 1 && generator.index() == Mt19937::state_size;
}

// The paths, one per instruction set; each gives the same results. Each has an entry, defined in
// its own source file (point_loop/<path>.cpp) with its own instruction sets, and a row in the
// table of paths (point_loop/paths.cpp) that names it. The scalar path runs everywhere, SSE2 on
// every x86-64 processor, AVX2 and AVX-512 on x86-64 processors that have them, SIMD128 in a
// WebAssembly build made with it.
enum class PointLoopPath { scalar, sse2, avx2, avx512, simd128 };
inline constexpr PointLoopPath all_point_loop_paths[] = {PointLoopPath::scalar, PointLoopPath::sse2,
                                                         PointLoopPath::avx2, PointLoopPath::avx512,
                                                         PointLoopPath::simd128};
namespace point_loop_detail {
struct PathEntry;
extern const PathEntry scalar_entry, sse2_entry, avx2_entry, avx512_entry, simd128_entry;
} // namespace point_loop_detail

const char* path_name(PointLoopPath path); // "scalar", "sse2", "avx2", "avx512", "simd128"
// The path of that name, or "portable", the name the SSE2 and scalar paths once shared: SSE2 on
// x86-64, the scalar path elsewhere.
std::optional<PointLoopPath> point_loop_path_named(std::string_view name);
// The first processor feature the path needs that this processor lacks, or nullptr if it has all.
const char* missing_feature(PointLoopPath path);
// The path with every feature it needs.
PointsResult plot_points_on(PointLoopPath path, Mt19937& generator, std::int32_t radius,
                            std::int32_t count, PixelGrid grid);

// The fastest path this processor runs, chosen once.
PointLoopPath fastest_point_loop_path();
PointsResult plot_points_fast(Mt19937& generator, std::int32_t radius, std::int32_t count,
                              PixelGrid grid);

// The benchmark's yardstick: `outputs` tempered outputs as the path produces them, folded by xor so
// that none can be left out; the generator is left after the last. The path must be one this
// processor runs.
std::uint32_t generate_alone(PointLoopPath path, Mt19937& generator, std::int64_t outputs);

} // namespace estimation
