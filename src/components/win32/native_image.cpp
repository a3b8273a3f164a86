#include "native_image.h"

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

const wchar_t* registered_picture_class(WNDPROC procedure) {
    static const bool registered = [procedure] {
        WNDCLASSEXW window_class{};
        window_class.cbSize = sizeof window_class;
        window_class.lpfnWndProc = procedure;
        window_class.hInstance = GetModuleHandleW(nullptr);
        window_class.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
        window_class.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);         // the form's
        window_class.lpszClassName = picture_class;
        return RegisterClassExW(&window_class) != 0;
    }();
    (void)registered;
    return picture_class;
}

} // namespace

NativeImage::NativeImage(TForm& owner)
    : Win32Control(owner, registered_picture_class(&picture_messages::procedure), 0) {}

void NativeImage::request_repaint() {
    InvalidateRect(handle(), nullptr, FALSE);
}

void NativeImage::paint() {
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(handle(), &paint);
    if (TCanvas* canvas = shown_canvas()) {
        const Raster& raster = canvas->raster();
        // The raster's words are 0x00RRGGBB: a 32-bit DIB's pixels as they lie in memory.
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = raster.width();
        info.bmiHeader.biHeight = -raster.height(); // rows from the top
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        SetDIBitsToDevice(
            dc, 0, 0, static_cast<DWORD>(raster.width()), static_cast<DWORD>(raster.height()), 0, 0,
            0, static_cast<UINT>(raster.height()), raster.pixels().data(), &info, DIB_RGB_COLORS);
        canvas->painted();
    }
    EndPaint(handle(), &paint);
}

} // namespace components
