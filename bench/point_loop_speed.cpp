// The time a point of one point-loop path takes in a run's point loop, for the side-by-side figures
// of bench/web_bench.py: built natively and for the browser from this one source.
//   point_loop_speed PATH R N: one line "PATH ns_per_point M" (M: the points inside the circle);
//   PATH is a path's name or portable (SSE2 on x86-64, the scalar path elsewhere)
#include "components/raster.h"
#include "estimation/point_loop/point_loop.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: point_loop_speed PATH R N\n");
        return 2;
    }
    const std::string name = argv[1];
    const auto radius = static_cast<std::int32_t>(std::strtol(argv[2], nullptr, 10));
    const auto count = static_cast<std::int32_t>(std::strtol(argv[3], nullptr, 10));
    const std::optional<estimation::PointLoopPath> path = estimation::point_loop_path_named(name);
    if (!path) {
        std::fprintf(stderr, "point_loop_speed: no path %s\n", name.c_str());
        return 1;
    }
    if (const char* missing = estimation::missing_feature(*path)) {
        std::fprintf(stderr, "point_loop_speed: the %s path needs %s\n", name.c_str(), missing);
        return 1;
    }
    // As a run leaves them for its points: a white box on the picture, a freshly seeded generator.
    components::Raster raster(200, 200);
    raster.FillRect({0, 0, 200, 200});
    estimation::Mt19937 generator(12345);
    const auto start = std::chrono::steady_clock::now();
    const estimation::PointsResult result =
        estimation::plot_points_on(*path, generator, radius, count, raster.pixel_grid());
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s %.3f %d\n", name.c_str(), seconds * 1e9 / count, result.hits);
    return 0;
}
