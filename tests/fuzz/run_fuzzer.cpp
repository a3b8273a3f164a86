// Any two texts through a whole run: no crash, a count within 0 ... max(N, 0), only black and
// white inside the new square, the state as far as the run got, and the direct-pixel run equal to
// drawing one point at a time, on every point-loop path. N is capped here for speed.
#include "../support/one_by_one_surface.h"
#include "components/raster.h"
#include "estimation/run.h"
#include "estimation/tick_count.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <tuple>

namespace {

using namespace estimation;

constexpr std::int32_t largest_count = 20000;

std::uint32_t tick() {
    return 1234;
}

void check(bool condition) {
    if (!condition)
        std::abort();
}

// Every point-loop path this processor runs draws the points of the one-by-one loop, on a white
// picture where each of them shows, with its count and last offsets.
void check_every_path(std::int32_t radius, std::int32_t count) {
    if (count < 1)
        return;
    components::Raster start(200, 200);
    start.set_brush_color(white);
    start.FillRect({0, 0, 200, 200});
    components::Raster expected = start;
    testing_support::OneByOneSurface slow{expected};
    R = radius;
    N = count;
    generator.seed(tick());
    plot_points_one_by_one(slow);
    for (const PointLoopPath path : all_point_loop_paths) {
        if (missing_feature(path) != nullptr)
            continue;
        components::Raster mine = start;
        Mt19937 fresh(tick());
        const PointsResult result = plot_points_on(path, fresh, radius, count, mine.pixel_grid());
        check(result.hits == M && static_cast<double>(result.last_x) == X &&
              static_cast<double>(result.last_y) == Y);
        check(std::equal(mine.pixels().begin(), mine.pixels().end(), expected.pixels().begin()));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    // First byte: the previous radius; then the radius text, a NUL, the count text.
    const std::int32_t previous = static_cast<std::int8_t>(data[0]) * 3;
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::size_t split = rest.find('\0');
    const std::string radius_text = rest.substr(0, split);
    const std::string count_text = split == std::string::npos ? "" : rest.substr(split + 1);
    try {
        if (StrToInt(count_text) > largest_count)
            return 0;
    } catch (const EConvertError&) {
    }

    set_tick_source(&tick);
    components::Raster direct(200, 200);
    components::Raster one_by_one(200, 200);
    testing_support::OneByOneSurface slow{one_by_one};

    const auto start = [&] {
        R = previous;
        N = 7;
        M = 5;
        I = 7;
        X = 1;
        Y = 2;
    };
    start();
    std::string direct_outcome;
    try {
        const RunTexts texts = run_estimation(radius_text, count_text, direct);
        direct_outcome = texts.area + "|" + texts.pi;
        check(M >= 0 && M <= std::max(N, 0));
        check(N > 0 || (texts.area == "-0" && texts.pi == "-0"));
        const Rect box = box_of(R);
        const std::int64_t low = std::max<std::int64_t>(std::min(box.left, box.right), 0);
        const std::int64_t high = std::min<std::int64_t>(std::max(box.left, box.right), 199);
        for (std::int64_t y = low; y <= high; ++y)
            for (std::int64_t x = low; x <= high; ++x) {
                const Color c = direct.pixel(static_cast<int>(x), static_cast<int>(y));
                check(c == black || c == white);
            }
    } catch (const EConvertError& error) {
        direct_outcome = error.what();
        check(M == 0 && N == 7 && I == 7 && X == 1 && Y == 2);
    } catch (const EInvalidOp& error) {
        direct_outcome = error.what();
        check(M == 0 && N == 0 && I == 7);
    }
    const auto direct_state = std::make_tuple(R, N, M, I, X, Y);

    start();
    std::string slow_outcome;
    try {
        const RunTexts texts = run_estimation(radius_text, count_text, slow);
        slow_outcome = texts.area + "|" + texts.pi;
    } catch (const Exception& error) {
        slow_outcome = error.what();
    }
    check(slow_outcome == direct_outcome);
    check(direct_state == std::make_tuple(R, N, M, I, X, Y));
    check(std::equal(direct.pixels().begin(), direct.pixels().end(), one_by_one.pixels().begin()));
    check_every_path(R, N);
    return 0;
}
