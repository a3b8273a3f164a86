// How fast a run is, side by side in one process: the reference loop, the shipped run on the raw
// raster and through the window's canvas, the generator alone, and the ratios between them.
// Figures are printed, never asserted.
#include "components/application.h"
#include "components/form_reader.h"
#include "components/raster.h"
#include "estimation/run.h"
#include "estimation/tick_count.h"
#include "ui/Unit1.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double seconds(const std::function<void()>& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

// The straightforward loop: std::mt19937, one Random call per coordinate, a virtual pixel write.
// The sink classes have external linkage and the loop is kept out of line and reached through a
// pointer the compiler cannot see through, so that the radius is not folded into constants, the
// write stays a virtual call and the hit count is computed, as in a program that reads its
// radius from an edit box and draws on a canvas.
namespace reference {

struct PixelSink {
    virtual ~PixelSink() = default;
    virtual void SetPixel(std::int32_t x, std::int32_t y, estimation::Color c) = 0;
};
struct RasterSink : PixelSink {
    components::Raster raster{200, 200};
    void SetPixel(std::int32_t x, std::int32_t y, estimation::Color c) override {
        raster.SetPixel(x, y, c);
    }
};

[[gnu::noinline]] std::int32_t loop(PixelSink& sink, std::uint32_t seed, std::int32_t radius,
                                    std::int32_t count) {
    std::mt19937 generator(seed);
    const std::int64_t range = 2 * std::int64_t{radius};
    std::int32_t hits = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int64_t x = estimation::random_mapping(generator(), range) - radius;
        const std::int64_t y = estimation::random_mapping(generator(), range) - radius;
        sink.SetPixel(static_cast<std::int32_t>(x + 100), static_cast<std::int32_t>(y + 100),
                      estimation::black);
        hits += x * x + y * y <= std::int64_t{radius} * radius ? 1 : 0;
    }
    return hits;
}

} // namespace reference

namespace {

long peak_kib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void report(const char* what, double ns) {
    std::printf("  %-46s %8.3f ns a point  %10.3g points/s\n", what, ns, 1e9 / ns);
}

} // namespace

int main(int argc, char** argv) {
    const std::int64_t points = argc > 1 ? std::stoll(argv[1]) : 100'000'000;
    const int repetitions = argc > 2 ? std::stoi(argv[2]) : 5;
    const std::string count = std::to_string(points);
    const bool avx2 = estimation::cpu_has_avx2();
    const bool avx512 = estimation::cpu_has_avx512();
    std::printf("R = 100, N = %lld, median of %d; AVX2 %s, AVX-512 %s\n",
                static_cast<long long>(points), repetitions, avx2 ? "yes" : "no",
                avx512 ? "yes" : "no");

    qputenv("QT_QPA_PLATFORM", "offscreen");
    components::TApplication application(argc, argv);
    auto form = std::make_unique<ui::TForm1>();
    components::read_form_resource(*form);

    reference::RasterSink sink;
    reference::PixelSink* volatile opaque_sink = &sink;
    volatile std::int32_t reference_radius = 100;
    volatile std::int32_t reference_hits = 0;
    components::Raster raster(200, 200);
    form->Edit1->SetText("100");
    form->Edit2->SetText(count);
    estimation::Mt19937 generator(1);
    volatile std::uint32_t sink_bits = 0;
    const estimation::PixelGrid grid = raster.pixel_grid();
    const std::int64_t reference_points = std::max<std::int64_t>(points / 10, 1);

    // Every repetition times each path once, one after the other, so that the ratios compare
    // paths measured side by side; the medians are reported.
    struct Path {
        const char* name;
        std::int64_t points;
        std::function<void()> work;
        std::vector<double> ns;
    };
    std::vector<Path> paths = {
        {"reference loop (std::mt19937, virtual SetPixel)",
         reference_points,
         [&] {
             reference_hits = reference::loop(*opaque_sink, 1, reference_radius,
                                              static_cast<std::int32_t>(reference_points));
         },
         {}},
        {"shipped run, raw raster",
         points,
         [&] { estimation::run_estimation("100", count, raster); },
         {}},
        {"shipped run, window canvas (Button1Click)",
         points,
         [&] { form->Button1Click(nullptr); },
         {}},
        {"generator alone, 2 outputs",
         points,
         [&] {
             sink_bits = avx512 ? estimation::generate_avx512(generator, 2 * points)
                         : avx2 ? estimation::generate_avx2(generator, 2 * points)
                                : estimation::generate_portable(generator, 2 * points);
         },
         {}},
        {"AVX2 point loop (without AVX-512)",
         points,
         [&] {
             estimation::Mt19937 fresh(1);
             fresh.set_index(estimation::Mt19937::state_size);
             if (avx2)
                 estimation::plot_points_avx2(fresh, 100, static_cast<std::int32_t>(points), grid);
         },
         {}},
        {"portable point loop (no AVX2)",
         points,
         [&] {
             estimation::Mt19937 fresh(1);
             fresh.set_index(estimation::Mt19937::state_size);
             estimation::plot_points_portable(fresh, 100, static_cast<std::int32_t>(points), grid);
         },
         {}},
        {"shipped run, R = 46341",
         points,
         [&] { estimation::run_estimation("46341", count, raster); },
         {}},
        {"shipped run, R = 2^29",
         points,
         [&] { estimation::run_estimation("536870912", count, raster); },
         {}},
    };
    for (int i = 0; i < repetitions; ++i)
        for (Path& path : paths)
            path.ns.push_back(seconds(path.work) * 1e9 / static_cast<double>(path.points));
    for (const Path& path : paths)
        report(path.name, median(path.ns));

    const auto ratio = [&](std::size_t a, std::size_t b) {
        std::vector<double> ratios;
        for (int i = 0; i < repetitions; ++i)
            ratios.push_back(paths[a].ns[static_cast<std::size_t>(i)] /
                             paths[b].ns[static_cast<std::size_t>(i)]);
        return median(ratios);
    };
    enum { reference, shipped, window, generator_only, avx2_only, portable, large, huge };
    std::printf("ratios (median of the repetitions' own ratios):\n");
    std::printf("  shipped / generator alone      %6.2f  (target <= 1.3)\n",
                ratio(shipped, generator_only));
    std::printf("  reference / shipped            %6.1f  (target >= 25)\n",
                ratio(reference, shipped));
    std::printf("  window / raw raster            %6.3f  (target <= 1.05)\n",
                ratio(window, shipped));
    std::printf("  reference / AVX2 loop          %6.1f\n", ratio(reference, avx2_only));
    std::printf("  reference / portable           %6.1f  (target >= 5)\n",
                ratio(reference, portable));
    std::printf("  R = 46341 / R = 100            %6.2f  (target <= 2)\n", ratio(large, shipped));
    std::printf("  R = 2^29 / R = 100             %6.2f  (target <= 2)\n", ratio(huge, shipped));

    const long idle = peak_kib();
    const double largest = seconds([&] {
        form->Edit2->SetText("2147483647");
        form->Button1Click(nullptr);
    });
    std::printf(
        "R = 100, N = 2147483647 through the window: %.2f s (target < 2), S = %s, pi = %s\n",
        largest, form->Label5->Caption().c_str(), form->Label6->Caption().c_str());
    std::printf("peak memory: %ld KiB before the largest run, %ld KiB after (growth %ld KiB)\n",
                idle, peak_kib(), peak_kib() - idle);
    return sink_bits == 0xFFFF'FFFF ? 1 : 0;
}
