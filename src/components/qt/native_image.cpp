/*
 * Copies the canvas's raster into a QImage on each paint event and draws it at the widget's top
 * left corner, one raster pixel to one unit; without a canvas it draws nothing.
 */
#include "native_image.h"

#include <QImage>
#include <QPainter>

namespace components {

NativeImage::NativeImage(TForm& owner)
    : QtControl<QWidget>(parent_widget(owner)) {}

void NativeImage::paintEvent(QPaintEvent*) {
    TCanvas* canvas = shown_canvas();
    if (canvas == nullptr)
        return;
    const Raster& raster = canvas->raster();
    QImage image(raster.width(), raster.height(), QImage::Format_RGB32);
    for (int y = 0; y < raster.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Format_RGB32 expects the top byte to be 0xFF: 0x123456 is stored as 0xFF123456.
        for (int x = 0; x < raster.width(); ++x)
            line[x] = 0xFF00'0000u | raster.pixel(x, y);
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QPoint(0, 0), image);
    canvas->painted();
}

} // namespace components
