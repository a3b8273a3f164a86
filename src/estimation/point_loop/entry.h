// What each path's own source file defines for the table of paths: its entries, compiled with its
// instruction set, or, in a build for another processor, none and what the path needs instead.
#pragma once

#include "point_loop.h"

namespace estimation::point_loop_detail {

struct PathEntry {
    PointsResult (*plot_points)(Mt19937& generator, std::int32_t radius, std::int32_t count,
                                PixelGrid grid) = nullptr;
    std::uint32_t (*generate)(Mt19937& generator, std::int64_t outputs) = nullptr;
    const char* other_processor = nullptr; // set where there are no entries
};

} // namespace estimation::point_loop_detail
