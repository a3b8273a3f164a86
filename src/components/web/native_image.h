// The picture as a canvas of the raster's size, shown unscaled in CSS pixels and scaled to the
// device's pixels nearest-neighbour, so each raster pixel stays crisp. Drawing only asks for a
// repaint, which the browser makes once the handler has returned, at its next frame.
#pragma once

#include "canvas.h"
#include "native_contract.h"
#include "native_control.h"

namespace components {

class NativeImage : public WebControl {
public:
    explicit NativeImage(TForm& owner);

    // The browser's frame has come: the raster goes to the canvas.
    void paint();

    // What to paint: nothing (the window's background) until the canvas exists.
    virtual TCanvas* shown_canvas() = 0;
    void request_repaint();
};

static_assert(native_image_contract<NativeImage>);

} // namespace components
