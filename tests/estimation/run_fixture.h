// A clean run state and a fixed millisecond counter for every test, and a surface that records.
#pragma once

#include "../support/fresh_run_state.h"
#include "../support/reference_random.h"
#include "estimation/run.h"
#include "estimation/tick_count.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace testing_support {

// The run seeds its generator from the millisecond counter, so reference_points can recompute the
// same points by seeding with this value.
inline constexpr std::uint32_t test_tick = 4242;

class RunFixture : public ::testing::Test {
protected:
    void SetUp() override { fresh_run_state(&fixed_tick); }
    // Takes fixed_tick out again, so that tests outside this fixture do not get the fixed counter.
    void TearDown() override { estimation::set_tick_source(nullptr); }

    static std::uint32_t fixed_tick() { return test_tick; }
};

// Every call the run makes, in order, as text.
struct RecordingSurface {
    std::vector<std::string> calls;
    struct Point {
        std::int32_t x, y;
        estimation::Color color;
    };
    // Kept apart from calls as numbers, since a run may draw many thousands. The order between
    // points and other calls is therefore not recorded.
    std::vector<Point> points;

    // Tests compare this text exactly: box("Ellipse", 0, 0, 200, 200) gives
    // "Ellipse(0,0,200,200)", without spaces.
    static std::string box(const char* name, std::int32_t a, std::int32_t b, std::int32_t c,
                           std::int32_t d) {
        return std::string(name) + "(" + std::to_string(a) + "," + std::to_string(b) + "," +
               std::to_string(c) + "," + std::to_string(d) + ")";
    }
    void set_brush_color(estimation::Color color) {
        calls.push_back("brush(" + std::to_string(color) + ")");
    }
    void Rectangle(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
        calls.push_back(box("Rectangle", a, b, c, d));
    }
    void FillRect(const estimation::Rect& r) {
        calls.push_back(box("FillRect", r.left, r.top, r.right, r.bottom));
    }
    void Ellipse(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
        calls.push_back(box("Ellipse", a, b, c, d));
    }
    void SetPixel(std::int32_t x, std::int32_t y, estimation::Color color) {
        points.push_back({x, y, color});
    }
};

// The points a run draws, computed the plain way from std::mt19937.
struct ReferencePoints {
    // Offsets from the centre, before 100 is added. They are 64 bits wide so that adding 100
    // cannot overflow even near 2^31.
    std::vector<std::int64_t> xs, ys;
    std::int32_t hits = 0;
};

// Each call starts a new generator, so it matches one whole run from its first point. It does not
// continue where an earlier run ended.
inline ReferencePoints reference_points(std::int32_t radius, std::int32_t count) {
    std::mt19937 generator(test_tick);
    ReferencePoints result;
    result.hits = for_each_reference_point(generator, radius, count,
                                           [&result](std::int64_t x, std::int64_t y) {
                                               result.xs.push_back(x);
                                               result.ys.push_back(y);
                                           });
    return result;
}

} // namespace testing_support
