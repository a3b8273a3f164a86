// One estimation run: what a press of the start button does.
#pragma once

#include "errors.h"
#include "float_to_str.h"
#include "point_loop/point_loop.h"
#include "random.h"
#include "run_state.h"
#include "str_to_int.h"
#include "surface.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace estimation {

struct RunTexts {
    std::string area; // S = 4 R^2 M / N
    std::string pi;   // 4 M / N
};

// A coordinate as the surface takes it. Exact for |R| < 2^31 - 100; beyond, 100 + R and the points
// of huge radii leave the 32-bit range, and clamping them keeps everything that lands on the
// 200 x 200 picture where it is (anything clamped lies far outside it either way).
constexpr std::int32_t surface_coordinate(std::int64_t c) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        c, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// The box of radius r: corners (100 - r, 100 - r) and (100 + r, 100 + r).
constexpr Rect box_of(std::int32_t r) {
    return {.left = surface_coordinate(centre - std::int64_t{r}),
            .top = surface_coordinate(centre - std::int64_t{r}),
            .right = surface_coordinate(centre + std::int64_t{r}),
            .bottom = surface_coordinate(centre + std::int64_t{r})};
}

// The area and pi texts of a finished run. Raises EInvalidOp for N = 0, where both quotients
// are 0 / 0 (M is 0 whenever N is).
RunTexts result_texts(std::int32_t radius, std::int32_t count, std::int32_t hits);

// A surface that lets the point loop write its pixels directly, rather than one call per point.
template <class S>
concept DirectPixels = requires(S& surface) {
    { surface.pixel_grid() } -> std::same_as<PixelGrid>;
};

// N points, X before Y, one SetPixel each, the exact integer hit test: the reference loop that any
// surface takes. 2R and the squares are formed in 64 bits: X^2 + Y^2 reaches 2^63 at R = -2^31.
template <DrawingSurface Surface>
void plot_points_one_by_one(Surface& surface) {
    const std::int64_t radius = R;
    const std::int64_t range = 2 * radius;
    const auto radius_squared = static_cast<std::uint64_t>(radius * radius);
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::int32_t hits = 0;
    for (std::int64_t point = 1; point <= N; ++point) {
        x = Random(range) - radius;
        y = Random(range) - radius;
        surface.SetPixel(surface_coordinate(x + centre), surface_coordinate(y + centre), black);
        const auto x_squared = static_cast<std::uint64_t>(x * x);
        const auto y_squared = static_cast<std::uint64_t>(y * y);
        hits += x_squared + y_squared <= radius_squared ? 1 : 0;
    }
    // Nothing reads the state during the loop, so it is written once at the end.
    M = hits;
    if (N >= 1) {
        I = N;
        X = static_cast<double>(x);
        Y = static_cast<double>(y);
    }
}

// The run's points: on a surface whose pixels the point loop may write directly (the raster, the
// window's canvas), the fastest path this processor runs, which gives the same points, pixels,
// count and state as the reference loop, far faster; on any other surface, the reference loop.
template <DrawingSurface Surface>
void plot_points(Surface& surface) {
    if constexpr (DirectPixels<Surface>) {
        if (fits_point_loop(generator, N)) {
            const PointsResult result = plot_points_fast(generator, R, N, surface.pixel_grid());
            M = result.hits;
            I = N;
            X = static_cast<double>(result.last_x);
            Y = static_cast<double>(result.last_y);
            return;
        }
    }
    plot_points_one_by_one(surface);
}

// One run: erase the previous square, read R and N, draw the square and the circle, reseed, plot
// the points and form the texts. The texts are returned only when the run gets that far; an error
// leaves the state as far as the run got.
template <DrawingSurface Surface>
RunTexts run_estimation(std::string_view radius_text, std::string_view count_text,
                        Surface& surface) {
    surface.set_brush_color(white);
    const Rect previous = box_of(R);
    surface.Rectangle(previous.left, previous.top, previous.right, previous.bottom);
    surface.FillRect(previous);
    M = 0;
    R = StrToInt(radius_text);
    N = StrToInt(count_text);
    const Rect box = box_of(R);
    surface.Rectangle(box.left, box.top, box.right, box.bottom);
    surface.Ellipse(box.left, box.top, box.right, box.bottom);
    Randomize();
    plot_points(surface);
    return result_texts(R, N, M);
}

} // namespace estimation
