// Points per second of whole runs on the raw raster.
#include "components/raster.h"
#include "estimation/run.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

double seconds_of_run(const std::string& radius, const std::string& count) {
    components::Raster raster(200, 200);
    const auto start = std::chrono::steady_clock::now();
    const auto texts = estimation::run_estimation(radius, count, raster);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    std::printf("  R=%s N=%s: %.3f s, S=%s, pi=%s\n", radius.c_str(), count.c_str(),
                elapsed.count(), texts.area.c_str(), texts.pi.c_str());
    return elapsed.count();
}

} // namespace

int main(int argc, char** argv) {
    const std::string count = argc > 1 ? argv[1] : "100000000";
    const int repetitions = argc > 2 ? std::atoi(argv[2]) : 3;
    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i)
        times.push_back(seconds_of_run("100", count));
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    std::printf("run at R=100: %.3g points/s (%.2f ns a point), median of %d\n",
                std::stod(count) / median, median * 1e9 / std::stod(count), repetitions);
}
