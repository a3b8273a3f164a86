// The point loop in plain C++, for processors without AVX2.
#include "point_loop_driver.h"

namespace estimation {
namespace {

using namespace point_loop_detail;

struct PortableKernel {
    static void regenerate(std::array<std::uint32_t, Mt19937::state_size>& state) {
        Mt19937::regenerate(state);
    }

    static bool inside(std::int64_t x, std::int64_t y, const Params& p) {
        const auto x2 = static_cast<std::uint64_t>(x * x);
        const auto y2 = static_cast<std::uint64_t>(y * y);
        return x2 + y2 <= p.radius_squared;
    }

    static std::int64_t count(const std::uint32_t* words, int points, const Params& p) {
        std::int64_t hits = 0;
        for (int i = 0; i < points; ++i) {
            const std::int64_t x = offset(temper(words[2 * i]), p);
            const std::int64_t y = offset(temper(words[2 * i + 1]), p);
            hits += inside(x, y, p) ? 1 : 0;
        }
        return hits;
    }

    static std::int64_t paint(const std::uint32_t* words, int points, const Params& p) {
        std::int64_t hits = 0;
        for (int i = 0; i < points; ++i) {
            const std::int64_t x = offset(temper(words[2 * i]), p);
            const std::int64_t y = offset(temper(words[2 * i + 1]), p);
            const auto column = static_cast<std::uint64_t>(x + centre);
            const auto row = static_cast<std::uint64_t>(y + centre);
            if (column < static_cast<std::uint64_t>(p.grid.width) &&
                row < static_cast<std::uint64_t>(p.grid.height))
                p.grid.pixels[row * static_cast<std::uint64_t>(p.grid.width) + column] = black;
            hits += inside(x, y, p) ? 1 : 0;
        }
        return hits;
    }
};

} // namespace

PointsResult plot_points_portable(Mt19937& generator, std::int32_t radius, std::int32_t count,
                                  PixelGrid grid) {
    return run_point_loop<PortableKernel>(generator, radius, count, grid);
}

} // namespace estimation
