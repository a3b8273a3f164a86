// The table of paths: which of them this processor runs, and the choice between them.
#include "entry.h"

#include <array>
#include <iterator>

namespace estimation {

using namespace point_loop_detail;

namespace {

// A processor feature a path needs, by the name it is known by, and whether this processor has it.
struct Feature {
    const char* name = nullptr;
    bool (*present)() = nullptr;
};

#if defined(__x86_64__)
#define MC_CPU_FEATURE(id) [] { return __builtin_cpu_supports(id) != 0; }
#else
#define MC_CPU_FEATURE(id) nullptr // no x86 path has an entry here to need it
#endif
constexpr Feature avx2{.name = "AVX2", .present = MC_CPU_FEATURE("avx2")};
constexpr Feature popcnt{.name = "POPCNT", .present = MC_CPU_FEATURE("popcnt")};
constexpr Feature avx512f{.name = "AVX-512F", .present = MC_CPU_FEATURE("avx512f")};
constexpr Feature avx512bw{.name = "AVX-512BW", .present = MC_CPU_FEATURE("avx512bw")};
constexpr Feature avx512vnni{.name = "AVX-512 VNNI", .present = MC_CPU_FEATURE("avx512vnni")};
#undef MC_CPU_FEATURE

struct PathRow {
    PointLoopPath path;
    const char* name;
    const PathEntry* entry;
    std::array<Feature, 5> features; // checked in order; the first missing one is reported
};

// Slowest first: the fastest path is the last one this processor runs. One row a path, in the
// columns of PathRow (members' names on every row would break the rows over lines).
// NOLINTBEGIN(modernize-use-designated-initializers)
constexpr PathRow paths[] = {
    {PointLoopPath::portable, "portable", &portable_entry, {}},
    {PointLoopPath::avx2, "avx2", &avx2_entry, {avx2, popcnt}},
    {PointLoopPath::avx512, "avx512", &avx512_entry, {avx2, popcnt, avx512f, avx512bw, avx512vnni}},
    // a module built with SIMD128 runs only where the browser has it: no feature to ask for
    {PointLoopPath::simd128, "simd128", &simd128_entry, {}},
};
// NOLINTEND(modernize-use-designated-initializers)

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

// A build for another processor has no entries for the path, and takes the portable one's.
const PathEntry& entry(PointLoopPath path) {
    const PathEntry& own = *row(path).entry;
    return own.plot_points != nullptr ? own : portable_entry;
}

} // namespace

const char* path_name(PointLoopPath path) {
    return row(path).name;
}

const char* missing_feature(PointLoopPath path) {
    const PathRow& r = row(path);
    if (r.entry->plot_points == nullptr)
        return r.entry->other_processor;
    for (const Feature& feature : r.features)
        if (feature.name != nullptr && !feature.present())
            return feature.name;
    return nullptr;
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
        PointLoopPath runs = PointLoopPath::portable;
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
