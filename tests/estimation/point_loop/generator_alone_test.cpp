/*
 * Runs generate_alone on each path the processor supports and compares it with std::mt19937 for
 * the same seed: first the XOR of all outputs, then the generator's position.
 */
#include "estimation/point_loop/point_loop.h"

#include <gtest/gtest.h>
#include <random>
#include <string>

namespace estimation {
namespace {

class GeneratorAlone : public testing::TestWithParam<PointLoopPath> {};

// The benchmark's yardstick must produce the generator's outputs, or its ratios mean nothing.
TEST_P(GeneratorAlone, ProducesTheStandardOutputs) {
    if (const char* missing = missing_feature(GetParam()))
        GTEST_SKIP() << "this processor lacks " << missing;
    // The generator works in blocks of 624 outputs, so 624 and 625 end on a block boundary and one
    // past it.
    for (const std::int64_t outputs : {1, 7, 8, 624, 625, 2000, 100000}) {
        std::mt19937 reference(5);
        std::uint32_t expected = 0;
        for (std::int64_t i = 0; i < outputs; ++i)
            expected ^= reference();
        Mt19937 generator(5);
        EXPECT_EQ(generate_alone(GetParam(), generator, outputs), expected) << outputs;
        // XOR ignores order, so one further output from each side shows that both generators
        // stopped at the same place.
        EXPECT_EQ(generator(), reference()) << outputs;
    }
}

INSTANTIATE_TEST_SUITE_P(, GeneratorAlone, testing::ValuesIn(all_point_loop_paths),
                         [](const testing::TestParamInfo<PointLoopPath>& info) {
                             return std::string(path_name(info.param));
                         });

} // namespace
} // namespace estimation
