// The point-loop tests' parameter: each path, named in test names (EveryPointLoopPath.*/avx512), in
// skip lines and in failures (GetParam() = avx512), and skipped where this processor cannot run it.
#pragma once

#include "estimation/point_loop/point_loop.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace estimation {

// GoogleTest's printer for the parameter, found by argument-dependent lookup.
inline void PrintTo(PointLoopPath path, std::ostream* out) {
    *out << path_name(path);
}

} // namespace estimation

namespace testing_support {

// Each test of a suite derived from it runs on each path; a path this processor cannot run is
// skipped, naming what it lacks.
class OnEveryPointLoopPath : public testing::TestWithParam<estimation::PointLoopPath> {
protected:
    void SetUp() override {
        if (const char* missing = estimation::missing_feature(GetParam()))
            GTEST_SKIP() << "this processor lacks " << missing << ", which the "
                         << estimation::path_name(GetParam()) << " path needs";
    }
};

// The name generator of INSTANTIATE_TEST_SUITE_P.
inline std::string
point_loop_path_test_name(const testing::TestParamInfo<estimation::PointLoopPath>& info) {
    return estimation::path_name(info.param);
}

} // namespace testing_support
