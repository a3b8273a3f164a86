#include "image.h"

#include <QImage>
#include <QPainter>

namespace components {

TImage::TImage(QWidget* parent)
    : QWidget(parent) {}

TCanvas& TImage::Canvas() {
    if (!canvas_)
        canvas_ = std::make_unique<TCanvas>(width(), height(), [this] { update(); });
    return *canvas_;
}

void TImage::paintEvent(QPaintEvent*) {
    if (!canvas_)
        return;
    const Raster& raster = canvas_->raster();
    QImage image(raster.width(), raster.height(), QImage::Format_RGB32);
    for (int y = 0; y < raster.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < raster.width(); ++x)
            line[x] = 0xFF00'0000u | raster.pixel(x, y);
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QPoint(0, 0), image);
    canvas_->painted();
}

} // namespace components
