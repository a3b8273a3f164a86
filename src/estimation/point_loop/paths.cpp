// The table of paths: which of them this processor runs, and the choice between them.
#include "entry.h"

#include <iterator>

namespace estimation {

using namespace point_loop_detail;

namespace {

struct PathRow {
    PointLoopPath path;
    const char* name;
    const PathEntry* entry; // with the instruction sets the path needs
};

// Slowest first: the fastest path is the last one this processor runs. The scalar path runs
// everywhere; SSE2 is part of x86-64 and SIMD128 of a WebAssembly build made with it, so neither
// asks the processor for anything.
constexpr PathRow paths[] = {
    {.path = PointLoopPath::scalar, .name = "scalar", .entry = &scalar_entry},
    {.path = PointLoopPath::sse2, .name = "sse2", .entry = &sse2_entry},
    {.path = PointLoopPath::avx2, .name = "avx2", .entry = &avx2_entry},
    {.path = PointLoopPath::avx512, .name = "avx512", .entry = &avx512_entry},
    {.path = PointLoopPath::simd128, .name = "simd128", .entry = &simd128_entry},
};

constexpr bool rows_follow_the_paths() {
    if (std::size(paths) != std::size(all_point_loop_paths))
        return false;
    for (std::size_t i = 0; i < std::size(paths); ++i)
        if (paths[i].path != all_point_loop_paths[i] || paths[i].path != PointLoopPath(i))
            return false;
    return true;
}
static_assert(rows_follow_the_paths(), "one row per path, in the order of PointLoopPath");

const PathRow& row(PointLoopPath path) {
    return paths[static_cast<std::size_t>(path)];
}

// A build for another processor has no entries for the path, and takes the scalar one's.
const PathEntry& entry(PointLoopPath path) {
    const PathEntry& own = *row(path).entry;
    return own.plot_points != nullptr ? own : scalar_entry;
}

} // namespace

const char* path_name(PointLoopPath path) {
    return row(path).name;
}

std::optional<PointLoopPath> point_loop_path_named(std::string_view name) {
    if (name == "portable")
        return sse2_entry.plot_points != nullptr ? PointLoopPath::sse2 : PointLoopPath::scalar;
    for (const PathRow& r : paths)
        if (name == r.name)
            return r.path;
    return std::nullopt;
}

const char* missing_feature(PointLoopPath path) {
    const PathEntry& own = *row(path).entry;
    if (own.plot_points == nullptr)
        return own.other_processor;
    return own.instruction_sets.first_missing();
}

PointsResult plot_points_on(PointLoopPath path, Mt19937& generator, std::int32_t radius,
                            std::int32_t count, PixelGrid grid) {
    return entry(path).plot_points(generator, radius, count, grid);
}

std::uint32_t generate_alone(PointLoopPath path, Mt19937& generator, std::int64_t outputs) {
    return entry(path).generate(generator, outputs);
}

PointLoopPath fastest_point_loop_path() {
    static const PointLoopPath fastest = [] {
        PointLoopPath runs = PointLoopPath::scalar;
        for (const PathRow& r : paths)
            if (missing_feature(r.path) == nullptr)
                runs = r.path;
        return runs;
    }();
    return fastest;
}

PointsResult plot_points_fast(Mt19937& generator, std::int32_t radius, std::int32_t count,
                              PixelGrid grid) {
    return plot_points_on(fastest_point_loop_path(), generator, radius, count, grid);
}

} // namespace estimation
