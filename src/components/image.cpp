/*
 * Builds the canvas once, from the bounds at the first call; later calls reuse it.
 */
#include "image.h"

namespace components {

TCanvas& TImage::Canvas() {
    if (!canvas_) {
        const Bounds size = bounds();
        canvas_ = std::make_unique<TCanvas>(size.width, size.height, [this] { request_repaint(); });
    }
    return *canvas_;
}

} // namespace components
