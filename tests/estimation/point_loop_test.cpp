/*
 * Compares the point loops for each instruction set with a plain loop over std::mt19937. The
 * reference and a path start from the same seed and picture, and each yields an Outcome: the hits,
 * the last point, the painted pixels and the generator's following outputs. expect_same then
 * requires all of them to match, so a path may not differ even in how many random numbers it
 * consumes. The last test does the same for the generator functions without any points.
 */
#include "../support/reference_random.h"
#include "estimation/point_loop.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace estimation {
namespace {

constexpr int side = 200;

// The picture before the points: white inside the box of the radius, black around it, and an
// outline-like black pixel here and there, so painting is visible and some pixels start black.
std::vector<Color> starting_picture(std::int64_t radius) {
    std::vector<Color> pixels(side * side, black);
    // The pattern keeps the centre white: at (100, 100) the sum is 1000, and 1000 % 11 is 10. So
    // even radius 0, whose box is that single pixel, has something to paint.
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (std::abs(x - 100) <= std::abs(radius) && std::abs(y - 100) <= std::abs(radius) &&
                (x * 7 + y * 3) % 11 != 0)
                pixels[static_cast<std::size_t>(y * side + x)] = white;
    return pixels;
}

struct Outcome {
    PointsResult result;
    std::vector<Color> pixels;
    std::vector<std::uint32_t> next_outputs; // the generator must be left where the reference is
};

// One Random call per coordinate, X before Y, one pixel write per point, from std::mt19937.
Outcome reference(std::uint32_t seed, std::int32_t radius, std::int32_t count) {
    std::mt19937 generator(seed);
    Outcome outcome{{}, starting_picture(radius), {}};
    // Widened before multiplying: 46341 squared is 2147488281, just above the 32-bit maximum of
    // 2147483647, which is why 46341 is among the tested radii.
    const std::uint64_t radius_squared = static_cast<std::uint64_t>(std::int64_t{radius} * radius);
    for (std::int32_t i = 0; i < count; ++i) {
        // Separate statements fix the order of the two draws; as arguments of one call they could
        // be evaluated in either order.
        const std::int64_t x = testing_support::reference_offset(generator, radius);
        const std::int64_t y = testing_support::reference_offset(generator, radius);
        // Offsets are relative to the centre (100, 100), so -100 to 99 lie in the picture. An
        // offset of 100 would land on column or row 200, which is outside: such a point is not
        // painted but can still be a hit.
        if (x + 100 >= 0 && x + 100 < side && y + 100 >= 0 && y + 100 < side)
            outcome.pixels[static_cast<std::size_t>((y + 100) * side + x + 100)] = black;
        // A point exactly on the circle counts. The sum is unsigned because two squares near 2^62
        // add up to nearly 2^63.
        if (static_cast<std::uint64_t>(x * x) + static_cast<std::uint64_t>(y * y) <= radius_squared)
            ++outcome.result.hits;
        outcome.result.last_x = x;
        outcome.result.last_y = y;
    }
    // 700 outputs are more than the 624 words of the generator's state, so the comparison covers a
    // full block and the step into the next one.
    for (int i = 0; i < 700; ++i)
        outcome.next_outputs.push_back(generator());
    return outcome;
}

using PointLoop = PointsResult (*)(Mt19937&, std::int32_t, std::int32_t, PixelGrid);

Outcome blocks(PointLoop loop, std::uint32_t seed, std::int32_t radius, std::int32_t count) {
    Mt19937 generator(seed);
    Outcome outcome{{}, starting_picture(radius), {}};
    // Must be asked before the loop runs, while the generator still stands at a block boundary.
    EXPECT_TRUE(fits_point_loop(generator, radius, count));
    // The loop paints straight into outcome.pixels, so that vector must not be resized while the
    // grid points at it.
    outcome.result = loop(generator, radius, count, {outcome.pixels.data(), side, side});
    for (int i = 0; i < 700; ++i)
        outcome.next_outputs.push_back(generator());
    return outcome;
}

struct Path {
    const char* name;
    PointLoop loop;
};

// A missing AVX2 fails the test, yet the portable path is still returned and compared. A missing
// AVX-512 only leaves that path out.
std::vector<Path> paths() {
    std::vector<Path> all = {{"portable", &plot_points_portable}};
#if defined(__x86_64__)
    if (cpu_has_avx2())
        all.push_back({"avx2", &plot_points_avx2});
    else
        ADD_FAILURE() << "this processor has no AVX2: only the portable path was compared";
    if (cpu_has_avx512())
        all.push_back({"avx512", &plot_points_avx512});
#endif
    return all;
}

void expect_same(const Outcome& mine, const Outcome& expected, const std::string& what) {
    EXPECT_EQ(mine.result.hits, expected.result.hits) << what;
    EXPECT_EQ(mine.result.last_x, expected.result.last_x) << what;
    EXPECT_EQ(mine.result.last_y, expected.result.last_y) << what;
    // Compared inside EXPECT_TRUE so that a failure prints one sentence rather than the contents
    // of two long vectors.
    EXPECT_TRUE(mine.pixels == expected.pixels) << what << ": the pictures differ";
    EXPECT_TRUE(mine.next_outputs == expected.next_outputs) << what << ": the generator differs";
}

TEST(PointLoop, BothPathsEqualTheReferenceBitForBit) {
    // Every kind of mapping each path has, and both sides of where they change over.
    const std::int32_t radii[] = {0,    1,     2,     7,      99,     100,    101,     150,
                                  1000, 16383, 16384, 32767,  32768,  46341,  1 << 29, 2147483647,
                                  -1,   -7,    -100,  -16384, -32767, -32768, -46341,  -2147483647};
    // A point takes two outputs, so 312 points use exactly one block of 624 and 624 points use
    // two. The neighbouring counts stop just before and just after those boundaries.
    const std::int32_t counts[] = {1, 2, 3, 4, 5, 7, 311, 312, 313, 623, 624, 625, 1000, 4099};
    for (const Path& path : paths())
        for (const std::uint32_t seed : {0u, 4242u, 0xFFFF'FFFFu})
            for (const std::int32_t radius : radii)
                for (const std::int32_t count : counts) {
                    const std::string what = std::string(path.name) + " seed " +
                                             std::to_string(seed) + " R " + std::to_string(radius) +
                                             " N " + std::to_string(count);
                    expect_same(blocks(path.loop, seed, radius, count),
                                reference(seed, radius, count), what);
                }
}

// Long enough that painting stops once every reachable pixel is black, and then goes on counting.
TEST(PointLoop, LongRunsEqualTheReferenceAfterThePictureFillsUp) {
    for (const Path& path : paths())
        for (const std::int32_t radius : {0, 3, 100, 46341, -100, -46341})
            expect_same(blocks(path.loop, 99, radius, 10'000'000),
                        reference(99, radius, 10'000'000),
                        std::string(path.name) + " R " + std::to_string(radius));
}

// A picture that starts black is complete at the first check, so nearly all of such a run takes
// the counting loops, which the pictures of the tests above seldom reach.
Outcome counting(PointLoop loop, std::uint32_t seed, std::int32_t radius, std::int32_t count) {
    Mt19937 generator(seed);
    std::vector<Color> pixels(side * side, black);
    const PointsResult result = loop(generator, radius, count, {pixels.data(), side, side});
    Outcome outcome{result, pixels, {}};
    for (int i = 0; i < 700; ++i)
        outcome.next_outputs.push_back(generator());
    return outcome;
}

TEST(PointLoop, CountingLoopsEqualTheReference) {
    // Includes both sides of the squares' 32-bit limit and of the powers of two 2^14 and 2^15, for
    // positive and negative radii.
    const std::int32_t radii[] = {0,      1,      100,     16383,      16384,  32767,
                                  32768,  46341,  1 << 29, 2147483647, -1,     -100,
                                  -16384, -16385, -32767,  -32768,     -46341, -2147483647};
    for (const Path& path : paths())
        for (const std::int32_t radius : radii) {
            // Hits and offsets do not depend on the picture, so the ordinary reference serves here
            // too. Painting only writes black, so the picture expected from an all-black start is
            // all black. The count leaves a partial block: 400001 is 1282 blocks of 312 points and
            // 17 points more.
            Outcome expected = reference(7, radius, 400'001);
            std::fill(expected.pixels.begin(), expected.pixels.end(), black);
            expect_same(counting(path.loop, 7, radius, 400'001), expected,
                        std::string(path.name) + " R " + std::to_string(radius));
        }
}

TEST(PointLoop, TakesOnlyWhatItCanDoExactly) {
    Mt19937 fresh(1);
    EXPECT_TRUE(fits_point_loop(fresh, 0, 1));
    EXPECT_TRUE(fits_point_loop(fresh, -1, 10));
    EXPECT_FALSE(fits_point_loop(fresh, -2147483647 - 1, 10)); // -2^31 takes the reference loop
    EXPECT_FALSE(fits_point_loop(fresh, 5, 0));
    // One output moves the generator off the boundary, so the checks that need a fresh one come
    // first.
    fresh();
    EXPECT_FALSE(fits_point_loop(fresh, 5, 10)); // not at a block boundary
}

} // namespace
} // namespace estimation

namespace estimation {
namespace {

TEST(Generator, BlockPathsProduceTheStandardOutputs) {
    for (const std::int64_t outputs : {1, 7, 8, 624, 625, 2000, 100000}) {
        std::mt19937 reference(5);
        std::uint32_t expected = 0;
        for (std::int64_t i = 0; i < outputs; ++i)
            expected ^= reference();
        Mt19937 portable(5);
        EXPECT_EQ(generate_portable(portable, outputs), expected) << outputs;
        EXPECT_EQ(portable(), reference()) << outputs;
#if defined(__x86_64__)
        // Calling a path the processor lacks would stop the program with an illegal instruction,
        // so each one is guarded by its own check.
        if (cpu_has_avx2()) {
            Mt19937 avx2(5);
            EXPECT_EQ(generate_avx2(avx2, outputs), expected) << outputs;
        }
        if (cpu_has_avx512()) {
            Mt19937 avx512(5);
            EXPECT_EQ(generate_avx512(avx512, outputs), expected) << outputs;
        }
#endif
    }
}

} // namespace
} // namespace estimation
