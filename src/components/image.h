// The picture control: nothing until its canvas is first used, then the canvas's raster, unscaled.
#pragma once

#include "canvas.h"
#include "native_image.h"

#include <memory>

namespace components {

class TForm;

class TImage : public NativeImage {
public:
    explicit TImage(TForm& owner)
        : NativeImage(owner) {}

    // Created on first use: a raster of the control's size, all black.
    TCanvas& Canvas();
    bool has_canvas() const { return canvas_ != nullptr; }

private:
    TCanvas* shown_canvas() override { return canvas_.get(); }

    std::unique_ptr<TCanvas> canvas_;
};

} // namespace components
