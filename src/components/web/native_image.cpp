/*
 * Paints the canvas's raster onto a page element. request_repaint gives the page this object's
 * address, and the page calls back through mc_web_paint, where paint passes the pixels on and then
 * tells the canvas.
 */
#include "native_image.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, mc_dom_request_paint, (int element, void* image), {
    mcPage.requestPaint(element, image);
});
// The address becomes an index of 32-bit words; subarray is a view of the module's memory, not a
// copy.
EM_JS(void, mc_dom_paint, (int element, const void* pixels, int width, int height), {
    mcPage.paint(element, HEAPU32.subarray(pixels >> 2, (pixels >> 2) + width * height),
                 width, height);
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void mc_web_paint(components::NativeImage* image) {
    image->paint();
}

namespace components {

NativeImage::NativeImage(TForm& owner)
    : WebControl(owner, "canvas") {
    dom::set_attribute(element(), "role", "img");
}

void NativeImage::request_repaint() {
    mc_dom_request_paint(element(), this);
}

void NativeImage::paint() {
    TCanvas* canvas = shown_canvas();
    if (canvas == nullptr)
        return;
    const Raster& raster = canvas->raster();
    mc_dom_paint(element(), raster.pixels().data(), raster.width(), raster.height());
    canvas->painted();
}

} // namespace components
