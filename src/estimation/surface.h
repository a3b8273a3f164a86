// What a run needs of the surface it draws on.
#pragma once

#include <concepts>
#include <cstdint>

namespace estimation {

using Color = std::uint32_t; // 0xRRGGBB
inline constexpr Color white = 0xFFFFFF;
inline constexpr Color black = 0x000000;

// The picture's fixed centre.
inline constexpr std::int32_t centre = 100;

// Row-major pixels, as a raster lays them out, for loops that write many pixels at once.
struct PixelGrid {
    Color* pixels = nullptr;
    int width = 0;
    int height = 0;
};

struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// A one-pixel black pen and a solid brush; coordinates are passed exactly as the run computes them.
// A template parameter rather than a virtual interface, so the point loop can inline SetPixel.
template <class S>
concept DrawingSurface = requires(S& surface, Color color, std::int32_t c, Rect rect) {
    surface.set_brush_color(color);
    surface.Rectangle(c, c, c, c);
    surface.FillRect(rect);
    surface.Ellipse(c, c, c, c);
    surface.SetPixel(c, c, color);
};

} // namespace estimation
