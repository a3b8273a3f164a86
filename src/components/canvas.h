// The picture's drawing surface: the raster, and a cheap mark that the picture needs repainting.
#pragma once

#include "raster.h"

#include <functional>

namespace components {

class TCanvas {
public:
    TCanvas(int width, int height, std::function<void()> request_repaint)
        : raster_(width, height)
        , request_repaint_(std::move(request_repaint)) {}

    const Raster& raster() const { return raster_; }

    void set_brush_color(Color color) { raster_.set_brush_color(color); }
    void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
        raster_.Rectangle(x1, y1, x2, y2);
        changed();
    }
    void FillRect(const Rect& rect) {
        raster_.FillRect(rect);
        changed();
    }
    void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
        raster_.Ellipse(x1, y1, x2, y2);
        changed();
    }
    void SetPixel(std::int32_t x, std::int32_t y, Color color) {
        raster_.SetPixel(x, y, color);
        changed();
    }

    // Direct access for the point loop: counts as drawing.
    estimation::PixelGrid pixel_grid() {
        changed();
        return raster_.pixel_grid();
    }

    // The picture has been repainted: the next drawing asks for a repaint again.
    void painted() { repaint_requested_ = false; }

private:
    // One repaint request per batch of drawing, however many pixels it sets.
    void changed() {
        if (!repaint_requested_) {
            repaint_requested_ = true;
            request_repaint_();
        }
    }

    Raster raster_;
    std::function<void()> request_repaint_;
    bool repaint_requested_ = false;
};

static_assert(estimation::DrawingSurface<TCanvas>);

} // namespace components
