// A raster seen only through the drawing operations, so that a run takes the reference loop, one
// SetPixel per point: what the direct-pixel loops are compared with.
#pragma once

#include "components/raster.h"

namespace testing_support {

struct OneByOneSurface {
    components::Raster& raster;
    void set_brush_color(estimation::Color c) { raster.set_brush_color(c); }
    void Rectangle(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
        raster.Rectangle(a, b, c, d);
    }
    void FillRect(const estimation::Rect& r) { raster.FillRect(r); }
    void Ellipse(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
        raster.Ellipse(a, b, c, d);
    }
    void SetPixel(std::int32_t x, std::int32_t y, estimation::Color c) { raster.SetPixel(x, y, c); }
};

} // namespace testing_support
