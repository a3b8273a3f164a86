// On a screen with a device pixel ratio of 2 (QT_SCALE_FACTOR=2, set by CTest for this executable)
// each pixel of the picture becomes a 2 x 2 block of its own colour: scaled without smoothing.
#include "window_fixture.h"

#include <QImage>
#include <QPixmap>

namespace ui {
namespace {

using testing_support::WindowTest;

TEST_F(WindowTest, ThePictureIsScaledWithCrispPixels) {
    ASSERT_EQ(qEnvironmentVariable("QT_SCALE_FACTOR"), "2");
    type_and_click("60", "3000");
    form->show();
    const QPixmap grabbed = form->Image1->grab();
    ASSERT_EQ(grabbed.devicePixelRatio(), 2.0);
    const QImage shown = grabbed.toImage();
    ASSERT_EQ(shown.size(), QSize(400, 400));
    const auto& picture = form->Image1->Canvas().raster();
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    ASSERT_EQ(shown.pixel(2 * x + dx, 2 * y + dy) & 0xFFFFFF, picture.pixel(x, y))
                        << x << "," << y;
}

} // namespace
} // namespace ui
