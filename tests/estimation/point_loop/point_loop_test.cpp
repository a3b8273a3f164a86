#include "../../support/reference_random.h"
#include "estimation/point_loop/point_loop.h"
#include "every_path.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace estimation {
namespace {

struct Picture {
    int width = 200;
    int height = 200;
};

// The picture before the points: white inside the box of the radius, black around it, and an
// outline-like black pixel here and there, so painting is visible and some pixels start black.
std::vector<Color> starting_picture(std::int64_t radius, Picture picture) {
    std::vector<Color> pixels(static_cast<std::size_t>(picture.width * picture.height), black);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (std::abs(x - 100) <= std::abs(radius) && std::abs(y - 100) <= std::abs(radius) &&
                (x * 7 + y * 3) % 11 != 0)
                pixels[static_cast<std::size_t>(y * picture.width + x)] = white;
    return pixels;
}

struct Outcome {
    PointsResult result;
    std::vector<Color> pixels;
    std::vector<std::uint32_t> next_outputs; // the generator must be left where the reference is
};

// One Random call per coordinate, X before Y, one pixel write per point, from std::mt19937.
Outcome reference(std::uint32_t seed, std::int32_t radius, std::int32_t count,
                  std::vector<Color> pixels, Picture picture) {
    std::mt19937 generator(seed);
    Outcome outcome{{}, std::move(pixels), {}};
    outcome.result.hits = testing_support::for_each_reference_point(
        generator, radius, count, [&outcome, picture](std::int64_t x, std::int64_t y) {
            if (x + 100 >= 0 && x + 100 < picture.width && y + 100 >= 0 && y + 100 < picture.height)
                outcome.pixels[static_cast<std::size_t>((y + 100) * picture.width + x + 100)] =
                    black;
            outcome.result.last_x = x;
            outcome.result.last_y = y;
        });
    for (int i = 0; i < 700; ++i)
        outcome.next_outputs.push_back(generator());
    return outcome;
}

Outcome blocks(PointLoopPath path, std::uint32_t seed, std::int32_t radius, std::int32_t count,
               std::vector<Color> pixels, Picture picture) {
    Mt19937 generator(seed);
    Outcome outcome{{}, std::move(pixels), {}};
    EXPECT_TRUE(fits_point_loop(generator, count));
    outcome.result = plot_points_on(path, generator, radius, count,
                                    {outcome.pixels.data(), picture.width, picture.height});
    for (int i = 0; i < 700; ++i)
        outcome.next_outputs.push_back(generator());
    return outcome;
}

void expect_same(const Outcome& mine, const Outcome& expected, const std::string& what) {
    EXPECT_EQ(mine.result.hits, expected.result.hits) << what;
    EXPECT_EQ(mine.result.last_x, expected.result.last_x) << what;
    EXPECT_EQ(mine.result.last_y, expected.result.last_y) << what;
    EXPECT_TRUE(mine.pixels == expected.pixels) << what << ": the pictures differ";
    EXPECT_TRUE(mine.next_outputs == expected.next_outputs) << what << ": the generator differs";
}

void expect_same_as_reference(PointLoopPath path, std::uint32_t seed, std::int32_t radius,
                              std::int32_t count, const std::vector<Color>& pixels,
                              Picture picture = {}) {
    const std::string what = std::string(path_name(path)) + " seed " + std::to_string(seed) +
                             " R " + std::to_string(radius) + " N " + std::to_string(count) +
                             " picture " + std::to_string(picture.width) + " x " +
                             std::to_string(picture.height);
    expect_same(blocks(path, seed, radius, count, pixels, picture),
                reference(seed, radius, count, pixels, picture), what);
}

class EveryPointLoopPath : public testing_support::OnEveryPointLoopPath {};

TEST_P(EveryPointLoopPath, EqualsTheReferenceBitForBit) {
    // Every radius class of every path, and both sides of where they change over.
    const std::int32_t radii[] = {
        0,     1,      2,      7,      99,     100,     101,        150,         1000,
        16383, 16384,  32767,  32768,  46341,  1 << 29, 2147483647, -1,          -7,
        -100,  -16384, -16385, -32767, -32768, -46341,  -1 << 29,   -2147483647, -2147483647 - 1};
    const std::int32_t counts[] = {1,  2,   3,   4,   5,   7,   8,   9,    15,  16,
                                   17, 311, 312, 313, 623, 624, 625, 1000, 4099};
    for (const std::uint32_t seed : {0u, 4242u, 0xFFFF'FFFFu})
        for (const std::int32_t radius : radii)
            for (const std::int32_t count : counts)
                expect_same_as_reference(GetParam(), seed, radius, count,
                                         starting_picture(radius, {}));
}

// Pictures of other sizes: each axis has its own window, and one the centre lies beyond has none.
TEST_P(EveryPointLoopPath, EqualsTheReferenceOnPicturesOfOtherSizes) {
    for (const Picture picture : {Picture{150, 90}, Picture{230, 101}, Picture{60, 200}})
        for (const std::int32_t radius : {0, 5, 100, 120, 20000, 46341, -100, -120, -20000})
            expect_same_as_reference(GetParam(), 3, radius, 5000, starting_picture(radius, picture),
                                     picture);
}

// Long enough that painting stops once every reachable pixel is black, and then goes on counting.
TEST_P(EveryPointLoopPath, EqualsTheReferenceAfterThePictureFillsUp) {
    for (const std::int32_t radius : {0, 3, 100, 46341, -100, -46341, -2147483647 - 1})
        expect_same_as_reference(GetParam(), 99, radius, 10'000'000, starting_picture(radius, {}));
}

// A picture that starts black is complete at the first check, so nearly all of such a run takes
// the counting loops, which the pictures of the tests above seldom reach.
TEST_P(EveryPointLoopPath, CountingLoopsEqualTheReference) {
    const std::int32_t radii[] = {
        0,  1,    100,    16383,  16384,  32767,  32768,  46341,       1 << 29,        2147483647,
        -1, -100, -16384, -16385, -32767, -32768, -46341, -2147483647, -2147483647 - 1};
    for (const std::int32_t radius : radii)
        expect_same_as_reference(GetParam(), 7, radius, 400'001,
                                 std::vector<Color>(200 * 200, black));
}

INSTANTIATE_TEST_SUITE_P(, EveryPointLoopPath, testing::ValuesIn(all_point_loop_paths),
                         testing_support::point_loop_path_test_name);

TEST(PointLoop, TakesEveryRadiusButOnlyWholeBlocksOfTheGenerator) {
    Mt19937 fresh(1);
    EXPECT_TRUE(fits_point_loop(fresh, 1));
    EXPECT_FALSE(fits_point_loop(fresh, 0));
    EXPECT_FALSE(fits_point_loop(fresh, -5));
    fresh();
    EXPECT_FALSE(fits_point_loop(fresh, 10)); // not at a block boundary
}

TEST(PointLoop, TheFastestPathIsOneThisProcessorRuns) {
    EXPECT_EQ(missing_feature(fastest_point_loop_path()), nullptr);
    EXPECT_EQ(missing_feature(PointLoopPath::scalar), nullptr);
}

// The names the benchmarks' --path takes: each path's own, and "portable", which the SSE2 and
// scalar paths once shared, for whichever of them every processor of the build runs.
TEST(PointLoop, PathsAreFoundByName) {
    for (const PointLoopPath path : all_point_loop_paths)
        EXPECT_EQ(point_loop_path_named(path_name(path)), path);
#if defined(__x86_64__)
    EXPECT_EQ(point_loop_path_named("portable"), PointLoopPath::sse2);
#else
    EXPECT_EQ(point_loop_path_named("portable"), PointLoopPath::scalar);
#endif
    EXPECT_EQ(missing_feature(*point_loop_path_named("portable")), nullptr);
    for (const char* unknown : {"auto", "", "SSE2", "avx", "avx512 "})
        EXPECT_EQ(point_loop_path_named(unknown), std::nullopt) << unknown;
}

} // namespace
} // namespace estimation
