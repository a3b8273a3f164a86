/*
 * Runs run_estimation on radius and count texts and checks what it draws, the texts it returns and
 * the values it leaves in the shared variables R, N, M, I, X and Y. Most tests use a recording
 * surface and compare its points with reference_points, which works because the fixture fixes the
 * seed. The shared variables outlive a run: R decides which square the next run erases, so the
 * order of runs within a test matters. The final test calls result_texts directly, without
 * drawing.
 */
#include "../support/one_by_one_surface.h"
#include "components/raster.h"
#include "estimation/extended.h"
#include "run_fixture.h"

#include <gmock/gmock.h>
#include <tuple>

namespace estimation {
namespace {

using ::testing::ElementsAre;
using testing_support::RecordingSurface;
using testing_support::reference_points;
using testing_support::RunFixture;

using EstimationRun = RunFixture;

TEST_F(EstimationRun, DrawsInOrderAndCountsExactly) {
    RecordingSurface surface;
    const RunTexts texts = run_estimation("100", "1000", surface);

    // Boxes reach from 100 - R to 100 + R. The first one uses the R from before the run, 0 here,
    // and so shrinks to the centre; the second uses the new radius 100 and fills 0 to 200.
    EXPECT_THAT(surface.calls, ElementsAre("brush(16777215)", "Rectangle(100,100,100,100)",
                                           "FillRect(100,100,100,100)", "Rectangle(0,0,200,200)",
                                           "Ellipse(0,0,200,200)"));
    const auto reference = reference_points(100, 1000);
    // Stops the test on a wrong count, because the loop below indexes the reference with the
    // surface's size.
    ASSERT_EQ(surface.points.size(), 1000u);
    for (std::size_t i = 0; i < surface.points.size(); ++i) {
        ASSERT_EQ(surface.points[i].x, reference.xs[i] + 100) << i;
        ASSERT_EQ(surface.points[i].y, reference.ys[i] + 100) << i;
        ASSERT_EQ(surface.points[i].color, black);
    }
    EXPECT_EQ(R, 100);
    EXPECT_EQ(N, 1000);
    EXPECT_EQ(M, reference.hits);
    EXPECT_EQ(I, 1000);
    EXPECT_EQ(X, static_cast<double>(reference.xs.back()));
    EXPECT_EQ(Y, static_cast<double>(reference.ys.back()));
    // The area is 4 R^2 M / N, and 4 * 100 * 100 is 40000; pi is 4 M / N. Both are compared as
    // text, so the formatting is checked as well.
    EXPECT_EQ(texts.area, FloatToStr(divide(to_extended(40000 * M), 1000)));
    EXPECT_EQ(texts.pi, FloatToStr(divide(to_extended(4 * M), 1000)));
    // With 1000 points the standard error of the estimate is about 0.05, so the tolerance is close
    // to three of them. The seed is fixed, so the result does not vary between executions.
    EXPECT_NEAR(std::stod(texts.pi), 3.14, 0.15);
}

TEST_F(EstimationRun, ErasesThePreviousRadiusBoxFirst) {
    RecordingSurface first;
    run_estimation("50", "10", first);
    RecordingSurface second;
    // "$14" is hexadecimal for 20, hence the new box from 80 to 120. The erased box, 50 to 150,
    // still belongs to the first run's radius of 50.
    run_estimation("$14", "10", second);
    EXPECT_THAT(second.calls, ElementsAre("brush(16777215)", "Rectangle(50,50,150,150)",
                                          "FillRect(50,50,150,150)", "Rectangle(80,80,120,120)",
                                          "Ellipse(80,80,120,120)"));
}

// Holds because each run seeds the generator anew from the counter; a generator that carried on
// would give the second run other points.
TEST_F(EstimationRun, TwoRunsWithTheSameCounterDrawTheSamePoints) {
    RecordingSurface first, second;
    run_estimation("70", "500", first);
    run_estimation("70", "500", second);
    ASSERT_EQ(first.points.size(), second.points.size());
    for (std::size_t i = 0; i < first.points.size(); ++i)
        ASSERT_EQ(first.points[i].x, second.points[i].x);
}

// Each kind of error leaves the state exactly as far as the run got.
struct Failure {
    const char* radius;
    const char* count;
    std::int32_t r_after;
    std::int32_t n_after;
    std::vector<std::string> calls;
    std::string message;
};

// The cases show the order of a run: the old square is erased, the radius is converted and stored
// in R, the count is converted and stored in N, the new outline is drawn, and the division comes
// last. A bad radius therefore leaves R and N alone, a bad count changes only R, and a zero count
// fails after the outline is drawn.
TEST_F(EstimationRun, ErrorsLeaveTheStateAsFarAsTheRunGot) {
    const std::vector<Failure> failures = {
        {"",
         "1000",
         30,
         20,
         {"brush(16777215)", "Rectangle(70,70,130,130)", "FillRect(70,70,130,130)"},
         "\"\" is an invalid integer"},
        {"100 ",
         "5",
         30,
         20,
         {"brush(16777215)", "Rectangle(70,70,130,130)", "FillRect(70,70,130,130)"},
         "\"100 \" is an invalid integer"},
        {"60",
         "1e3",
         60,
         20,
         {"brush(16777215)", "Rectangle(70,70,130,130)", "FillRect(70,70,130,130)"},
         "\"1e3\" is an invalid integer"},
        {"60",
         "0",
         60,
         0,
         {"brush(16777215)", "Rectangle(70,70,130,130)", "FillRect(70,70,130,130)",
          "Rectangle(40,40,160,160)", "Ellipse(40,40,160,160)"},
         "Invalid floating point operation"},
    };
    for (const auto& failure : failures) {
        // Set again for each case, since the previous failure has already changed some of them.
        // The values differ from what the runs would store, so an unwanted write shows.
        R = 30;
        N = 20;
        M = 17;
        I = 20;
        X = 3;
        Y = -4;
        RecordingSurface surface;
        try {
            run_estimation(failure.radius, failure.count, surface);
            ADD_FAILURE() << failure.radius << " / " << failure.count << " gave texts";
        } catch (const Exception& error) {
            EXPECT_EQ(error.what(), failure.message);
        }
        EXPECT_EQ(surface.calls, failure.calls) << failure.radius << " / " << failure.count;
        EXPECT_TRUE(surface.points.empty());
        EXPECT_EQ(R, failure.r_after);
        EXPECT_EQ(N, failure.n_after);
        // Zero in every case, even when the radius is invalid, so M is cleared before either text
        // is converted. The point loop's variables below keep their old values.
        EXPECT_EQ(M, 0);
        EXPECT_EQ(I, 20);
        EXPECT_EQ(X, 3);
        EXPECT_EQ(Y, -4);
    }
}

TEST_F(EstimationRun, ConversionErrorsAreEConvertErrorAndZeroCountIsEInvalidOp) {
    RecordingSurface surface;
    EXPECT_THROW(run_estimation("x", "1", surface), EConvertError);
    EXPECT_THROW(run_estimation("1", "", surface), EConvertError);
    EXPECT_THROW(run_estimation("1", "0", surface), EInvalidOp);
}

// No points leave a numerator of 0, and 0 divided by -5 is negative zero, whose sign the text
// keeps.
TEST_F(EstimationRun, NegativeCountDrawsNothingAndGivesNegativeZero) {
    RecordingSurface surface;
    const RunTexts texts = run_estimation("100", "-5", surface);
    EXPECT_TRUE(surface.points.empty());
    EXPECT_EQ(texts.area, "-0");
    EXPECT_EQ(texts.pi, "-0");
    EXPECT_EQ(M, 0);
    EXPECT_EQ(N, -5);
    EXPECT_EQ(I, 0);
}

// Every offset is 0, and 0 <= 0 counts as a hit. So pi is 4 * 250 / 250 = 4, while the area is 0
// because of the factor R^2.
TEST_F(EstimationRun, ZeroRadiusPutsEveryPointInTheCentreAndCountsIt) {
    RecordingSurface surface;
    const RunTexts texts = run_estimation("0", "250", surface);
    for (const auto& point : surface.points) {
        ASSERT_EQ(point.x, 100);
        ASSERT_EQ(point.y, 100);
    }
    EXPECT_EQ(M, 250);
    EXPECT_EQ(texts.area, "0");
    EXPECT_EQ(texts.pi, "4");
}

TEST_F(EstimationRun, SmallRadiiAndSingletons) {
    RecordingSurface surface;
    const RunTexts one = run_estimation("1", "100000", surface);
    // Only the point with both offsets nonzero lies outside, as 1 + 1 > 1, so the estimate tends
    // to 4 * 3 / 4 = 3.
    EXPECT_NEAR(std::stod(one.pi), 3.0, 0.05); // three of the four lattice points count
    const RunTexts single = run_estimation("100", "1", surface);
    // A single point gives either 0 or 1 hits, and 4 * M / 1 is then 0 or 4.
    EXPECT_TRUE(single.pi == "0" || single.pi == "4") << single.pi;
    const RunTexts many = run_estimation("100", "100000", surface);
    EXPECT_NEAR(std::stod(many.area), 31416, 400);
}

TEST_F(EstimationRun, HugeRadiiStayExactAndDefined) {
    for (const std::int32_t radius : {1 << 29, 1 << 30, 2147483647, -2147483647 - 1, -7}) {
        RecordingSurface surface;
        const RunTexts texts = run_estimation(std::to_string(radius), "2000", surface);
        const auto reference = reference_points(radius, 2000);
        EXPECT_EQ(M, reference.hits) << radius;
        // A double holds every integer up to 2^53 exactly, so comparing these offsets with ==
        // loses nothing.
        EXPECT_EQ(X, static_cast<double>(reference.xs.back()));
        for (std::size_t i = 0; i < surface.points.size(); ++i) {
            const std::int64_t x = reference.xs[i] + 100;
            ASSERT_EQ(surface.points[i].x, surface_coordinate(x)) << radius;
        }
        EXPECT_FALSE(texts.area.empty());
    }
    // The clamped box of the largest radius.
    RecordingSurface surface;
    run_estimation("2147483647", "1", surface);
    // The near edge, 100 - 2147483647 = -2147483547, still fits in 32 bits. The far edge would be
    // 2147483747 and is clamped to 2147483647.
    EXPECT_EQ(surface.calls.back(), "Ellipse(-2147483547,-2147483547,2147483647,2147483647)");
}

TEST_F(EstimationRun, DirectPixelsGiveTheSameRunAsOnePixelAtATime) {
    const std::vector<std::pair<const char*, const char*>> runs = {
        {"100", "100000"}, {"30", "5000"}, {"-20", "999"}, {"150", "777"}, {"0", "3"}, {"7", "-1"}};
    // Both rasters live through all the runs, so each run also draws over what the earlier ones
    // left.
    components::Raster direct(200, 200);
    components::Raster one_by_one(200, 200);
    testing_support::OneByOneSurface slow{one_by_one};
    for (const auto& [radius, count] : runs) {
        const std::int32_t previous = R; // both runs erase the same previous square
        const RunTexts fast_texts = run_estimation(radius, count, direct);
        // Copied before the second run overwrites the same variables.
        const auto fast_state = std::make_tuple(R, N, M, I, X, Y);
        // The first run has stored its own radius in R; without this the second would erase a
        // different square.
        R = previous;
        const RunTexts slow_texts = run_estimation(radius, count, slow);
        EXPECT_EQ(fast_state, std::make_tuple(R, N, M, I, X, Y)) << radius << " " << count;
        EXPECT_EQ(fast_texts.area, slow_texts.area);
        EXPECT_EQ(fast_texts.pi, slow_texts.pi);
        EXPECT_TRUE(
            std::equal(direct.pixels().begin(), direct.pixels().end(), one_by_one.pixels().begin()))
            << radius << " " << count;
    }
}

TEST(ResultTexts, NumeratorsAreExactThenRoundedOnceToExtended) {
    // 4 R^2 M = 2^64 exactly at R = -2^31, M = N.
    EXPECT_EQ(result_texts(-2147483647 - 1, 1000, 1000).area, "1.84467440737096E19");
    EXPECT_EQ(result_texts(-2147483647 - 1, 1000, 1000).pi, "4");
    // 4 (2^31 - 1)^3 needs 95 bits; it is rounded to 64 and then divided.
    const uint128 numerator = uint128{4} * 2147483647u * 2147483647u * 2147483647u;
    EXPECT_EQ(result_texts(2147483647, 3, 2147483647).area,
              FloatToStr(divide(to_extended(numerator), 3)));
    // The arguments are radius, count and hits: 4 * 1 / 3 here, and 4 * 100^2 * 3 / 7 = 120000 / 7
    // on the next line.
    EXPECT_EQ(result_texts(100, 3, 1).pi, "1.33333333333333");
    EXPECT_EQ(result_texts(100, 7, 3).area, "17142.8571428571");
    EXPECT_EQ(result_texts(100, -5, 0).area, "-0");
    EXPECT_THROW(result_texts(100, 0, 0), EInvalidOp);
}

} // namespace
} // namespace estimation
