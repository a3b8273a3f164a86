// The picture as a child window of the program's own class that paints its canvas's raster
// in WM_PAINT only (drawing only marks it for repainting), each of its pixels a block of whole
// screen pixels at the form's dots per inch.
#pragma once

#include "canvas.h"
#include "native_contract.h"
#include "native_control.h"

#include <string_view>

namespace components {

class NativeImage : public Win32Control {
public:
    explicit NativeImage(TForm& owner);

    // The window's text, which it never shows, is what an accessibility client names it by.
    void set_accessible_name(std::string_view name) override { set_window_text(name); }

    // What to paint: nothing (the window's background) until the canvas exists.
    virtual TCanvas* shown_canvas() = 0;
    void request_repaint();

private:
    friend struct picture_messages;
    void paint();
};

static_assert(native_image_contract<NativeImage>);

} // namespace components
