/*
 * Checks generate_alone on each path against std::mt19937 with the same seed, comparing the XOR of
 * all outputs and then the generator's position.
 */
#include "estimation/point_loop/point_loop.h"
#include "every_path.h"

#include <gtest/gtest.h>
#include <random>

namespace estimation {
namespace {

class GeneratorAlone : public testing_support::OnEveryPointLoopPath {};

// The benchmark's yardstick must produce the generator's outputs, or its ratios mean nothing.
TEST_P(GeneratorAlone, ProducesTheStandardOutputs) {
    // The state holds 624 words, so 625 needs one output from a second block.
    for (const std::int64_t outputs : {1, 7, 8, 624, 625, 2000, 100000}) {
        std::mt19937 reference(5);
        std::uint32_t expected = 0;
        for (std::int64_t i = 0; i < outputs; ++i)
            expected ^= reference();
        Mt19937 generator(5);
        EXPECT_EQ(generate_alone(GetParam(), generator, outputs), expected) << outputs;
        // The next draw matches only if exactly that many outputs were consumed, which the XOR
        // cannot show.
        EXPECT_EQ(generator(), reference()) << outputs;
    }
}

INSTANTIATE_TEST_SUITE_P(, GeneratorAlone, testing::ValuesIn(all_point_loop_paths),
                         testing_support::point_loop_path_test_name);

} // namespace
} // namespace estimation
