// The picture control: nothing until its canvas is first used, then the canvas's raster, unscaled.
#pragma once

#include "canvas.h"
#include "component.h"

#include <QWidget>
#include <memory>

namespace components {

class TImage : public QWidget, public TComponent {
public:
    explicit TImage(QWidget* parent);
    QWidget& widget() override { return *this; }

    // Created on first use: a raster of the control's size, all black.
    TCanvas& Canvas();
    bool has_canvas() const { return canvas_ != nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<TCanvas> canvas_;
};

} // namespace components
