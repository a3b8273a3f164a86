#include "components/raster.h"

#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace components {
namespace {

using estimation::black;
using estimation::white;
constexpr Color red = 0xFF0000;

// The raster as rows of characters: '#' black, '.' white, 'r' red, '?' anything else.
std::vector<std::string> picture(const Raster& raster) {
    std::vector<std::string> rows;
    for (int y = 0; y < raster.height(); ++y) {
        std::string row;
        for (int x = 0; x < raster.width(); ++x) {
            const Color c = raster.pixel(x, y);
            row += c == black ? '#' : c == white ? '.' : c == red ? 'r' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

Raster filled(int width, int height, Color color) {
    Raster raster(width, height);
    for (auto& pixel : raster.pixels())
        pixel = color;
    return raster;
}

TEST(Raster, StartsBlackWithAWhiteBrush) {
    const Raster raster(200, 200);
    for (const Color pixel : raster.pixels())
        ASSERT_EQ(pixel, black);
    EXPECT_EQ(raster.brush_color(), white);
}

// Refused, not wrapped: a 32-bit size_t would make (2^31 - 1)^2 pixels into 1, and a negative size
// would give a few pixels to a raster that claims to be wider.
TEST(Raster, RefusesSizesItCannotHold) {
    constexpr int most = std::numeric_limits<int>::max();
    for (const auto& [width, height] : {std::pair{most, most}, {-2, -2}, {-1, 200}, {200, -1}})
        EXPECT_THROW(Raster(width, height), std::length_error) << width << " x " << height;
    EXPECT_EQ(Raster(0, 7).pixels().size(), 0u);
}

TEST(Raster, RectangleHasAOnePixelOutlineAndExcludesTheFarEdges) {
    Raster raster = filled(8, 7, red);
    raster.Rectangle(1, 1, 6, 5);
    EXPECT_EQ(picture(raster), (std::vector<std::string>{
                                   "rrrrrrrr",
                                   "r#####rr",
                                   "r#...#rr",
                                   "r#...#rr",
                                   "r#####rr",
                                   "rrrrrrrr",
                                   "rrrrrrrr",
                               }));
}

TEST(Raster, FillRectFillsWithTheBrushAndNothingWhenEmpty) {
    Raster raster = filled(5, 4, black);
    raster.FillRect({1, 1, 4, 3});
    raster.set_brush_color(red);
    raster.FillRect({0, 0, 0, 4}); // empty
    raster.FillRect({2, 3, 2, 3}); // empty
    EXPECT_EQ(picture(raster), (std::vector<std::string>{
                                   "#####",
                                   "#...#",
                                   "#...#",
                                   "#####",
                               }));
}

TEST(Raster, SwappedCornersMirrorTheBoxAndEmptyBoxesDrawNothing) {
    // The box of radius -2 around (3, 3) covers columns and rows 2 ... 5, where its points fall.
    Raster raster = filled(7, 7, red);
    raster.Rectangle(5, 5, 1, 1);
    EXPECT_EQ(picture(raster), (std::vector<std::string>{
                                   "rrrrrrr",
                                   "rrrrrrr",
                                   "rr####r",
                                   "rr#..#r",
                                   "rr#..#r",
                                   "rr####r",
                                   "rrrrrrr",
                               }));
    Raster empty = filled(7, 7, red);
    empty.Rectangle(3, 3, 3, 3);
    empty.Ellipse(3, 3, 3, 3);
    empty.FillRect({3, 3, 3, 3});
    empty.Rectangle(1, 3, 5, 3);
    EXPECT_EQ(picture(empty), picture(filled(7, 7, red)));
}

TEST(Raster, EllipseTouchesTheMiddleOfEachSideAndLeavesTheCorners) {
    Raster raster = filled(12, 10, red);
    raster.Ellipse(1, 1, 11, 9);
    EXPECT_EQ(picture(raster), (std::vector<std::string>{
                                   "rrrrrrrrrrrr",
                                   "rrrr####rrrr",
                                   "rr##....##rr",
                                   "r#........#r",
                                   "r#........#r",
                                   "r#........#r",
                                   "r#........#r",
                                   "rr##....##rr",
                                   "rrrr####rrrr",
                                   "rrrrrrrrrrrr",
                               }));
}

TEST(Raster, CircleOfTheFullPicture) {
    Raster raster(200, 200);
    raster.Rectangle(0, 0, 200, 200);
    raster.Ellipse(0, 0, 200, 200);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{
             {0, 99}, {0, 100}, {199, 99}, {199, 100}, {99, 0}, {100, 0}, {99, 199}, {100, 199}})
        EXPECT_EQ(raster.pixel(x, y), black) << x << "," << y;
    EXPECT_EQ(raster.pixel(1, 99), white);
    EXPECT_EQ(raster.pixel(100, 100), white);
    EXPECT_EQ(raster.pixel(5, 5), white); // a corner outside the circle keeps the square's fill
    // Fourfold symmetric, and a thin curve: each row of the upper part crosses it exactly twice
    // (further down it merges with the square's sides; symmetry covers the rest).
    int outline = 0;
    for (int y = 1; y < 199; ++y)
        for (int x = 1; x < 199; ++x) {
            ASSERT_EQ(raster.pixel(x, y), raster.pixel(199 - x, y));
            ASSERT_EQ(raster.pixel(x, y), raster.pixel(x, 199 - y));
            outline += raster.pixel(x, y) == black ? 1 : 0;
        }
    for (int y = 1; y <= 80; ++y) {
        int crossings = 0;
        for (int x = 1; x < 199; ++x)
            crossings += raster.pixel(x, y) == black && raster.pixel(x - 1, y) != black ? 1 : 0;
        ASSERT_EQ(crossings, 2) << "row " << y;
    }
    EXPECT_GT(outline, 400); // one pixel wide: about 4 x 100 x sqrt 2, less the four flat sides
    EXPECT_LT(outline, 600);
}

TEST(Raster, ClipsAnythingOutsideWithoutError) {
    constexpr auto min = std::numeric_limits<std::int32_t>::min();
    constexpr auto max = std::numeric_limits<std::int32_t>::max();
    Raster raster(200, 200);
    raster.SetPixel(-1, 5, white);
    raster.SetPixel(200, 5, white);
    raster.SetPixel(5, max, white);
    raster.SetPixel(min, min, white);
    for (const Color pixel : raster.pixels())
        ASSERT_EQ(pixel, black);

    // Boxes far larger than the raster cost no more than the raster: all inside, all brush.
    raster.set_brush_color(red);
    raster.Rectangle(min, min, max, max);
    raster.Ellipse(min + 101, min + 101, max, max);
    for (const Color pixel : raster.pixels())
        ASSERT_EQ(pixel, red);
    raster.Ellipse(max, max, min, min);
    raster.FillRect({-10, -10, 210, 210});
    raster.Rectangle(-50, 20, 250, 180); // outline rows 20 and 179 only
    EXPECT_EQ(raster.pixel(0, 20), black);
    EXPECT_EQ(raster.pixel(199, 179), black);
    EXPECT_EQ(raster.pixel(0, 21), red);
    EXPECT_EQ(raster.pixel(0, 19), red);
}

} // namespace
} // namespace components
