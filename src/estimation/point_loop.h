// The point loop of a run on a surface whose pixels it may write directly: the same points, pixels,
// count and last offsets as drawing one point at a time, computed block by block.
#pragma once

#include "mt19937.h"
#include "surface.h"

#include <cstdint>
#include <limits>

namespace estimation {

// Row-major pixels, as a raster lays them out.
struct PixelGrid {
    Color* pixels = nullptr;
    int width = 0;
    int height = 0;
};

struct PointsResult {
    std::int32_t hits = 0;
    std::int64_t last_x = 0; // offsets of the last point
    std::int64_t last_y = 0;
};

// What the block loops need of a run: count >= 1, a generator at the end of its state (as
// Randomize leaves it, so every point's two outputs lie in one block of 624), and a radius above
// -2^31, whose squares alone reach 2^63 and which takes the reference loop.
constexpr bool fits_point_loop(const Mt19937& generator, std::int32_t radius, std::int32_t count) {
    return radius > std::numeric_limits<std::int32_t>::min() && count >= 1 &&
           generator.index() == Mt19937::state_size;
}

// The portable path on every processor; on x86-64 the AVX2 and AVX-512 paths too, always built and
// run where the processor has them.
PointsResult plot_points_portable(Mt19937& generator, std::int32_t radius, std::int32_t count,
                                  PixelGrid grid);
#if defined(__x86_64__)
PointsResult plot_points_avx2(Mt19937& generator, std::int32_t radius, std::int32_t count,
                              PixelGrid grid);
PointsResult plot_points_avx512(Mt19937& generator, std::int32_t radius, std::int32_t count,
                                PixelGrid grid);
bool cpu_has_avx2();
bool cpu_has_avx512(); // F, BW and VNNI
#endif

// The generator alone, as fast as each path produces it: `outputs` tempered outputs, folded by xor
// so that none can be left out. A yardstick for the point loop (what it cannot beat).
std::uint32_t generate_portable(Mt19937& generator, std::int64_t outputs);
#if defined(__x86_64__)
std::uint32_t generate_avx2(Mt19937& generator, std::int64_t outputs);
std::uint32_t generate_avx512(Mt19937& generator, std::int64_t outputs);
#endif

// The fastest path this processor runs, chosen once.
PointsResult plot_points_fast(Mt19937& generator, std::int32_t radius, std::int32_t count,
                              PixelGrid grid);

} // namespace estimation
