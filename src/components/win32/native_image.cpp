#include "native_image.h"

#include "dpi.h"
#include "window_class.h"

#include <vector>
#include <windows.h>

namespace components {

// The picture's window procedure.
struct picture_messages {
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
        auto* image = dynamic_cast<NativeImage*>(Win32Control::of(window));
        if (image != nullptr && message == WM_PAINT) {
            image->paint();
            return 0;
        }
        if (image != nullptr && message == WM_ERASEBKGND && image->shown_canvas() != nullptr)
            return 1; // the raster covers it all
        return DefWindowProcW(window, message, w, l);
    }
};

namespace {

constexpr const wchar_t* picture_class = L"MonteCarloPiPicture";

} // namespace

NativeImage::NativeImage(TForm& owner)
    : Win32Control(owner,
                   registered_window_class(picture_class, &picture_messages::procedure, false), 0) {
}

void NativeImage::request_repaint() {
    InvalidateRect(handle(), nullptr, FALSE);
}

namespace {

// For each screen pixel of a line of the picture at `dpi`, the picture's pixel it shows: pixel p
// covers the screen's pixels from scaled(p) up to scaled(p + 1), a block of whole pixels in its
// own colour, so that every point and line stays crisp at every scale.
std::vector<int> source_pixels(int pixels, int dpi) {
    std::vector<int> sources(static_cast<std::size_t>(scaled(pixels, dpi)));
    for (int p = 0; p < pixels; ++p)
        for (int s = scaled(p, dpi); s < scaled(p + 1, dpi); ++s)
            sources[static_cast<std::size_t>(s)] = p;
    return sources;
}

} // namespace

void NativeImage::paint() {
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(handle(), &paint);
    if (TCanvas* canvas = shown_canvas()) {
        const Raster& raster = canvas->raster();
        // The raster's words are 0x00RRGGBB: a 32-bit DIB's pixels as they lie in memory. At more
        // than 96 dpi each pixel becomes a block of them, not blended with its neighbours.
        const std::vector<int> columns = source_pixels(raster.width(), dpi());
        const std::vector<int> rows = source_pixels(raster.height(), dpi());
        const int width = static_cast<int>(columns.size());
        const int height = static_cast<int>(rows.size());
        std::vector<Color> shown(columns.size() * rows.size());
        auto out = shown.begin();
        for (const int row : rows)
            for (const int column : columns)
                *out++ = raster.pixel(column, row);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height; // rows from the top
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0, 0,
                          static_cast<UINT>(height), shown.data(), &info, DIB_RGB_COLORS);
        canvas->painted();
    }
    EndPaint(handle(), &paint);
}

} // namespace components
