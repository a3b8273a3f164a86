// The point loop of a run on a surface whose pixels it may write directly: the same points, pixels,
// count and last offsets as drawing one point at a time, computed block by block.
#pragma once

#include "mt19937.h"
#include "surface.h"

#include <cstdint>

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

// The paths, one per instruction set; each gives the same results.
enum class PointLoopPath { portable, avx2, avx512 };
inline constexpr PointLoopPath all_point_loop_paths[] = {
    PointLoopPath::portable, PointLoopPath::avx2, PointLoopPath::avx512};

const char* path_name(PointLoopPath path); // "portable", "avx2", "avx512"
// The first processor feature the path needs that this processor lacks, or nullptr if it has all.
const char* missing_feature(PointLoopPath path);
// The path with every feature it needs.
PointsResult plot_points_on(PointLoopPath path, Mt19937& generator, std::int32_t radius,
                            std::int32_t count, PixelGrid grid);

// The fastest path this processor runs, chosen once.
PointLoopPath fastest_point_loop_path();
PointsResult plot_points_fast(Mt19937& generator, std::int32_t radius, std::int32_t count,
                              PixelGrid grid);

} // namespace estimation
