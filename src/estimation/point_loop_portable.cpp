// The point loop in plain C++, for processors without AVX2.
#include "point_loop_driver.h"

namespace estimation {
namespace {

using namespace point_loop_detail;

// For |R| <= 32767 the offsets, their squares and the sum fit 32 bits, which compilers vectorise
// with the baseline instruction set.
constexpr std::int64_t small_radius = 32767;

std::int64_t count_small(const std::uint32_t* words, int points, const Params& p) {
    const std::uint64_t multiplier = p.multiplier;
    const std::uint64_t round_up = p.round_up;
    const auto middle = static_cast<std::int32_t>(p.middle);
    const auto radius_squared = static_cast<std::int32_t>(p.radius_squared);
    std::int32_t hits = 0;
    for (std::ptrdiff_t i = 0; i < points; ++i) {
        const auto x =
            static_cast<std::int32_t>((temper(words[2 * i]) * multiplier + round_up) >> 32);
        const auto y =
            static_cast<std::int32_t>((temper(words[2 * i + 1]) * multiplier + round_up) >> 32);
        const std::int32_t dx = x - middle; // the offsets up to sign
        const std::int32_t dy = y - middle;
        hits += dx * dx + dy * dy <= radius_squared ? 1 : 0;
    }
    return hits;
}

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
        if (p.middle <= small_radius)
            return count_small(words, points, p);
        std::int64_t hits = 0;
        for (std::ptrdiff_t i = 0; i < points; ++i) {
            const std::int64_t x = offset(temper(words[2 * i]), p);
            const std::int64_t y = offset(temper(words[2 * i + 1]), p);
            hits += inside(x, y, p) ? 1 : 0;
        }
        return hits;
    }

    static std::int64_t paint(const std::uint32_t* words, int points, const Params& p) {
        std::int64_t hits = 0;
        for (std::ptrdiff_t i = 0; i < points; ++i) {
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

std::uint32_t generate_portable(Mt19937& generator, std::int64_t outputs) {
    auto& state = generator.state();
    std::uint32_t folded = 0;
    for (; outputs > 0; outputs -= static_cast<std::int64_t>(Mt19937::state_size)) {
        Mt19937::regenerate(state);
        const auto block =
            static_cast<std::size_t>(std::min<std::int64_t>(outputs, Mt19937::state_size));
        for (std::size_t i = 0; i < block; ++i)
            folded ^= temper(state[i]);
        generator.set_index(block);
    }
    return folded;
}

} // namespace estimation
