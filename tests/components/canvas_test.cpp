/*
 * Checks that a canvas asks for one repaint however much is drawn, and asks again only after
 * painted().
 */
#include "components/canvas.h"

#include <gtest/gtest.h>

namespace components {
namespace {

TEST(Canvas, AsksForOneRepaintPerBatchOfDrawing) {
    int requests = 0;
    TCanvas canvas(200, 200, [&] { ++requests; });
    EXPECT_EQ(requests, 0);
    canvas.set_brush_color(estimation::white); // changes no pixel
    EXPECT_EQ(requests, 0);
    canvas.Rectangle(0, 0, 200, 200);
    canvas.Ellipse(0, 0, 200, 200);
    // The last point has y = 99999 / 500 = 199, still inside the canvas.
    for (int i = 0; i < 100000; ++i)
        canvas.SetPixel(i % 200, i / 500, estimation::black);
    EXPECT_EQ(requests, 1);
    // This ends the batch, so the next drawing raises the count to 2.
    canvas.painted();
    canvas.FillRect({0, 0, 10, 10});
    canvas.SetPixel(5, 5, estimation::black);
    EXPECT_EQ(requests, 2);
    EXPECT_EQ(canvas.raster().pixel(5, 5), estimation::black);
    EXPECT_EQ(canvas.raster().pixel(6, 5), estimation::white);
}

} // namespace
} // namespace components
