// How fast a run is, side by side in one process: the reference loop, the shipped run on the raw
// raster and through the window's canvas, each point-loop path against its own generator and at
// several radii, and the ratios between them. Figures are printed, never asserted.
#include "components/application.h"
#include "components/form_reader.h"
#include "components/raster.h"
#include "estimation/run.h"
#include "estimation/tick_count.h"
#include "ui/Unit1.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Wall time on a steady clock. The indirect call through std::function falls inside the timed span
// once per measurement, not once per point, so it does not weigh on the figures a point.
double seconds(const std::function<void()>& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Takes its own copy, so sorting leaves the caller's values in repetition order, which ratio()
// relies on. An even number gives the upper of the two middle values: of four, the third smallest.
// The list must not be empty; --repetitions is at least 1, so it never is here.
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

// Each point draws two outputs, x first and then y, in separate statements that fix their order.
// The arithmetic is 64-bit because the range for R = 2147483647 is 4294967294, more than 32 bits
// signed can hold.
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
        // A point on the circle itself counts as inside: with R = 100, the point (60, 80) gives
        // 3600 + 6400 = 10000, which is not above 10000.
        hits += x * x + y * y <= std::int64_t{radius} * radius ? 1 : 0;
    }
    return hits;
}

} // namespace reference

namespace {

// Linux gives ru_maxrss in KiB. It is a high-water mark that never falls, so the difference of two
// readings shows only growth beyond the earlier peak.
long peak_kib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void report(const std::string& what, double ns) {
    std::printf("  %-52s %8.3f ns a point  %10.3g points/s\n", what.c_str(), ns, 1e9 / ns);
}

// %s: every path's name, as path_names() gives them.
constexpr const char* usage_text =
    "usage: run_bench [--radius R] [--points N] [--repetitions K] [--path PATH]\n"
    "  Times, side by side in one process, the reference loop, the shipped run and, for each\n"
    "  point-loop path, its generator alone and its point loop at several radii; prints the\n"
    "  medians and the medians of the repetitions' own ratios.\n"
    "  --radius R       the radius of the main runs, -2147483648 ... 2147483647 (default 100)\n"
    "  --points N       points a run, 1 ... 2147483647 (default 100000000)\n"
    "  --repetitions K  times each is measured, 1 ... 1000 (default 5)\n"
    "  --path PATH      %sportable (sse2 on x86-64, scalar elsewhere)\n"
    "                   or auto: every path this processor runs (default auto)\n";

// "scalar, sse2, ..., "
std::string path_names() {
    // Each name keeps its trailing comma and space, because usage_text and the message in parse()
    // continue directly with "portable".
    std::string names;
    for (const estimation::PointLoopPath path : estimation::all_point_loop_paths)
        names += std::string(estimation::path_name(path)) + ", ";
    return names;
}

void print_usage(std::FILE* to) {
    std::fprintf(to, usage_text, path_names().c_str());
}

struct Options {
    std::int32_t radius = 100;
    std::int32_t points = 100'000'000;
    int repetitions = 5;
    std::vector<estimation::PointLoopPath> paths;
};

// Ends the process with exit code 2. Being noreturn, it lets integer() and parse() go on after a
// failed check without an else or a dummy result.
[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "run_bench: %s\n", message.c_str());
    print_usage(stderr);
    std::exit(2);
}

// The whole text must be one number within the bounds. from_chars accepts neither leading blanks
// nor a plus sign and reports overflow and empty text as errors; comparing `end` with the end of
// the text rejects leftovers, so "1e8" fails at the "e".
std::int64_t integer(const std::string& option, const std::string& text, std::int64_t least,
                     std::int64_t most) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < least || value > most)
        fail(option + " takes a whole number from " + std::to_string(least) + " to " +
             std::to_string(most) + ", not \"" + text + "\"");
    return value;
}

// Every option but help takes a value, and a repeated option overrides the earlier one. The path
// is resolved after the loop, so only the last --path given is looked up.
Options parse(int argc, char** argv) {
    Options options;
    std::string path = "auto";
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            print_usage(stdout);
            std::exit(0);
        }
        if (option != "--radius" && option != "--points" && option != "--repetitions" &&
            option != "--path")
            fail("unknown argument \"" + option + "\"");
        if (i + 1 == argc)
            fail(option + " needs a value");
        // Steps past the value, so that the loop does not read it as an option.
        const std::string value = argv[++i];
        if (option == "--radius")
            options.radius = static_cast<std::int32_t>(
                integer(option, value, std::numeric_limits<std::int32_t>::min(),
                        std::numeric_limits<std::int32_t>::max()));
        else if (option == "--points")
            options.points = static_cast<std::int32_t>(
                integer(option, value, 1, std::numeric_limits<std::int32_t>::max()));
        else if (option == "--repetitions")
            options.repetitions = static_cast<int>(integer(option, value, 1, 1000));
        else
            path = value;
    }
    // "auto" keeps the order of all_point_loop_paths and leaves out the paths this processor
    // cannot run; a named path gives a list of exactly one.
    if (path == "auto") {
        for (const estimation::PointLoopPath candidate : estimation::all_point_loop_paths)
            if (estimation::missing_feature(candidate) == nullptr)
                options.paths.push_back(candidate);
    } else if (const auto named = estimation::point_loop_path_named(path)) {
        if (const char* missing = estimation::missing_feature(*named))
            fail(std::string("the ") + path + " path needs " + missing +
                 ", which this processor lacks");
        options.paths.push_back(*named);
    } else {
        fail("--path takes " + path_names() + "portable or auto, not \"" + path + "\"");
    }
    return options;
}

// Every repetition times each measurement once, one after the other, so that ratios compare
// figures measured side by side; the medians are reported.
struct Measurement {
    std::string name;
    // The divisor for this measurement's time; the reference loop runs fewer points than the
    // others, so each entry carries its own count.
    std::int64_t points;
    std::function<void()> work;
    // One figure per repetition. Index i means the same repetition in every measurement, which is
    // what lets ratio() pair them.
    std::vector<double> ns = {};
};

// The median of the paired ratios, not the ratio of the medians. With a = 2, 9, 4 and b = 1, 3, 4
// the ratios are 2, 3, 1 and the result is 2, while the medians would give 4 / 3. Both
// measurements must have had equally many repetitions.
double ratio(const Measurement& a, const Measurement& b) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < a.ns.size(); ++i)
        ratios.push_back(a.ns[i] / b.ns[i]);
    return median(ratios);
}

} // namespace

int main(int argc, char** argv) {
    const Options options = parse(argc, argv);
    const std::int32_t points = options.points;
    const std::string count = std::to_string(points);
    const std::string radius = std::to_string(options.radius);
    std::printf("R = %d, N = %d, median of %d; fastest path here: %s\n", options.radius, points,
                options.repetitions, estimation::path_name(estimation::fastest_point_loop_path()));

    // Qt chooses its platform when the application object is constructed, so this has to come
    // before it; no display is then needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    components::TApplication application(argc, argv);
    // Built directly and not through CreateForm, so the application has no main form, and a
    // LayoutError from the next line is not caught here. Declared after the application, the form
    // is destroyed before it.
    auto form = std::make_unique<ui::TForm1>();
    components::read_form_resource(*form);

    reference::RasterSink sink;
    // The pointer is volatile, not what it points to: each repetition reads the pointer anew,
    // while the sink's own memory is accessed normally.
    reference::PixelSink* volatile opaque_sink = &sink;
    volatile std::int32_t reference_radius = options.radius;
    // Results go to volatile variables, so that the compiler cannot drop the work that produced
    // them.
    volatile std::int32_t reference_hits = 0;
    volatile std::uint32_t sink_bits = 0;
    components::Raster raster(200, 200);
    // Filled in before the timing, so the window measurement covers the click handler without
    // these two calls.
    form->Edit1->SetText(radius);
    form->Edit2->SetText(count);
    // A tenth of the points for the reference loop, but at least one: N = 5 would otherwise give 0
    // and a division by zero in the figure a point.
    const std::int64_t reference_points = std::max<std::int64_t>(points / 10, 1);

    // The first three entries must stay in the order of the enum below, which indexes them. The
    // lambdas refer to locals of main, so the list must not outlive them.
    std::vector<Measurement> all = {
        {"reference loop (std::mt19937, virtual SetPixel)", reference_points,
         [&] {
             reference_hits = reference::loop(*opaque_sink, 1, reference_radius,
                                              static_cast<std::int32_t>(reference_points));
         }},
        {"shipped run, raw raster", points,
         [&] { estimation::run_estimation(radius, count, raster); }},
        {"shipped run, window canvas (Button1Click)", points, [&] { form->Button1Click(nullptr); }},
    };
    enum { reference_loop, shipped, window };
    // Per path: the generator alone, the point loop at R, then at each radius below.
    const std::int32_t other_radii[] = {46341, 1 << 29, 2147483647, -100, -46341, -2147483647 - 1};
    // Each path fills one block: its generator, the main radius, then the six other radii. With 3
    // entries before the blocks and 8 in each, the second path's generator is at 11, its main run
    // at 12 and its last radius at 18.
    const std::size_t first_path = all.size();
    const std::size_t per_path = 2 + std::size(other_radii);
    for (const estimation::PointLoopPath path : options.paths) {
        const std::string name = estimation::path_name(path);
        // The path and the number of points are captured by value, since the loop variable is gone
        // when the work runs. A new generator with the same seed makes every repetition draw the
        // same outputs.
        all.push_back({name + " generator alone, 2 outputs", points, [&sink_bits, path, points] {
                           estimation::Mt19937 generator(1);
                           sink_bits = estimation::generate_alone(path, generator,
                                                                  2 * std::int64_t{points});
                       }});
        // One turn more than there are other radii: r = 0 is the main radius, and r = 1 stands for
        // other_radii[0].
        for (std::size_t r = 0; r <= std::size(other_radii); ++r) {
            const std::int32_t run_radius = r == 0 ? options.radius : other_radii[r - 1];
            all.push_back({name + " point loop, R = " + std::to_string(run_radius), points,
                           [&raster, path, run_radius, points] {
                               estimation::Mt19937 generator(1);
                               estimation::plot_points_on(path, generator, run_radius, points,
                                                          raster.pixel_grid());
                           }});
        }
    }

    // Seconds become nanoseconds a point: 0.5 s for 100000000 points is 5 ns.
    for (int i = 0; i < options.repetitions; ++i)
        for (Measurement& m : all)
            m.ns.push_back(seconds(m.work) * 1e9 / static_cast<double>(m.points));
    for (const Measurement& m : all)
        report(m.name, median(m.ns));

    std::printf("ratios (median of the repetitions' own ratios):\n");
    // Printed only if the fastest path was measured; with --path naming a different one, the line
    // is left out.
    for (std::size_t p = 0; p < options.paths.size(); ++p)
        if (options.paths[p] == estimation::fastest_point_loop_path())
            std::printf("  shipped / its path's generator alone  %6.2f\n",
                        ratio(all[shipped], all[first_path + per_path * p]));
    // These ratios compare times a point, so the reference loop's smaller number of points does
    // not distort them.
    std::printf("  reference / shipped                   %6.1f\n",
                ratio(all[reference_loop], all[shipped]));
    std::printf("  window / raw raster                   %6.3f\n",
                ratio(all[window], all[shipped]));
    for (std::size_t p = 0; p < options.paths.size(); ++p) {
        const std::string name = estimation::path_name(options.paths[p]);
        const Measurement& generator = all[first_path + per_path * p];
        const Measurement& main_run = all[first_path + per_path * p + 1];
        std::printf("  %-8s point loop / its generator     %6.2f   reference / point loop %6.1f\n",
                    name.c_str(), ratio(main_run, generator), ratio(all[reference_loop], main_run));
        // The offset 2 skips the block's generator and main run. Above 1, the other radius took
        // longer a point than the main one.
        for (std::size_t r = 0; r < std::size(other_radii); ++r)
            std::printf("  %-8s R = %-11d / R = %-11d %6.2f\n", name.c_str(), other_radii[r],
                        options.radius, ratio(all[first_path + per_path * p + 2 + r], main_run));
    }

    // The largest run, once: each path's point loop, then the whole run through the window.
    for (const estimation::PointLoopPath path : options.paths) {
        const double whole = seconds([&] {
            estimation::Mt19937 generator(1);
            estimation::plot_points_on(path, generator, options.radius, 2147483647,
                                       raster.pixel_grid());
        });
        std::printf("%-8s point loop, R = %d, N = 2147483647: %.2f s\n",
                    estimation::path_name(path), options.radius, whole);
    }
    // Read after all the other measurements, so their memory is already in this peak and the
    // growth below is what the window run adds on top.
    const long idle = peak_kib();
    const double largest = seconds([&] {
        // Only the number of points changes; the radius field keeps its text from the start. The
        // labels are read after the timed span.
        form->Edit2->SetText("2147483647");
        form->Button1Click(nullptr);
    });
    std::printf("R = %d, N = 2147483647 through the window: %.2f s, S = %s, pi = %s\n",
                options.radius, largest, form->Label5->Caption().c_str(),
                form->Label6->Caption().c_str());
    std::printf("peak memory: %ld KiB before the largest run, %ld KiB after (growth %ld KiB)\n",
                idle, peak_kib(), peak_kib() - idle);
    // Uses both results once more. The hit count starts at 0 and never decreases, so it cannot be
    // -1 and the exit code is 0.
    return sink_bits == 0xFFFF'FFFF && reference_hits == -1 ? 1 : 0;
}
