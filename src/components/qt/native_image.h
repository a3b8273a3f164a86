// The picture as a plain Qt widget that paints its canvas's raster unscaled.
#pragma once

#include "canvas.h"
#include "native_contract.h"
#include "native_control.h"

#include <QWidget>

namespace components {

class NativeImage : public QtControl<QWidget> {
public:
    explicit NativeImage(TForm& owner);

    // What to paint: nothing until the canvas exists.
    virtual TCanvas* shown_canvas() = 0;
    void request_repaint() { update(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

static_assert(native_image_contract<NativeImage>);

} // namespace components
