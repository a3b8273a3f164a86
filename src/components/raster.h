// A pixel-exact, Qt-free raster with a one-pixel black pen and a solid brush: the drawing surface
// under the picture's canvas.
#pragma once

#include "estimation/surface.h"

#include <cstdint>
#include <span>
#include <vector>

namespace components {

using estimation::Color;
using estimation::Rect;

// Pixels are 24-bit RGB in 32-bit words, all black when created. A box (x1, y1)-(x2, y2) covers
// columns x1 ... x2 - 1 and rows y1 ... y2 - 1; with swapped corners it mirrors that and covers
// x2 + 1 ... x1 (so the box of a negative radius holds exactly its points), and a box of zero width
// or height covers nothing. Whatever falls outside the raster is clipped. Drawing costs time
// bounded by the raster's size, whatever the coordinates.
class Raster {
public:
    // Throws std::length_error for a negative size or one the address space cannot hold.
    Raster(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    Color pixel(int x, int y) const { return pixels_[index(x, y)]; }
    std::span<const Color> pixels() const { return pixels_; }
    std::span<Color> pixels() { return pixels_; }

    // For loops that write many pixels at once.
    estimation::PixelGrid pixel_grid() {
        return {.pixels = pixels_.data(), .width = width_, .height = height_};
    }

    Color brush_color() const { return brush_; }
    void set_brush_color(Color color) { brush_ = color; }

    void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    void FillRect(const Rect& rect);
    void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    void SetPixel(std::int32_t x, std::int32_t y, Color color) {
        if (static_cast<std::uint32_t>(x) < static_cast<std::uint32_t>(width_) &&
            static_cast<std::uint32_t>(y) < static_cast<std::uint32_t>(height_))
            pixels_[index(x, y)] = color;
    }

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }
    void fill(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
              Color color);

    int width_;
    int height_;
    Color brush_ = estimation::white;
    std::vector<Color> pixels_;
};

static_assert(estimation::DrawingSurface<Raster>);

} // namespace components
