// What each path's own source file defines for the table of paths: its entries, compiled with its
// instruction sets, and those sets, or, in a build for another processor, no entries and what the
// path needs instead.
#pragma once

#include "instruction_sets.h"
#include "point_loop.h"

namespace estimation::point_loop_detail {

struct PathEntry {
    PointsResult (*plot_points)(Mt19937& generator, std::int32_t radius, std::int32_t count,
                                PixelGrid grid) = nullptr;
    std::uint32_t (*generate)(Mt19937& generator, std::int64_t outputs) = nullptr;
    // What the processor is asked for before the path runs.
    PathInstructionSets instruction_sets = {};
    const char* other_processor = nullptr; // set where there are no entries
};

} // namespace estimation::point_loop_detail
