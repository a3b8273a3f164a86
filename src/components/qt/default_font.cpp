#include "default_font.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>

namespace components {
namespace {

// What the layouts' own font made of a few captions at 96 dpi: the stored sizes of self-sizing
// labels.
struct stored_caption {
    const char* text;
    int width;
};
constexpr std::array<stored_caption, 5> stored_captions = {{
    {.text = "R=  ", .width = 22},
    {.text = "S=  ", .width = 21},
    {.text = "Pi=  ", .width = 25},
    {.text = "N=  ", .width = 24},
    {.text = "Label5", .width = 35},
}};
constexpr int caption_tolerance = 2;

// A result's label starts 106 pixels before the client area's edge; the widest result of fixed
// form has 16 characters: 15 digits and the decimal separator.
constexpr int number_room = 106;
constexpr int number_digits = 15;

// The pixel sizes tried: down to 1, so that some size fits whatever the font.
constexpr int smallest_pixels = 1;
constexpr int largest_pixels = 24;

// Families drawn to the same widths as the layouts' font, for when the desktop's family is not.
constexpr std::array<const char*, 2> metric_compatible_families = {"Liberation Sans", "Arimo"};

int width_of(const QFontMetrics& metrics, const QString& text) {
    return metrics.size(Qt::TextSingleLine, text).width();
}

// The widest number of fixed form this font can show: every digit its widest, either separator.
int widest_number_width(const QFontMetrics& metrics) {
    QChar widest_digit = '0';
    for (char digit = '1'; digit <= '9'; ++digit)
        if (metrics.horizontalAdvance(QChar(digit)) > metrics.horizontalAdvance(widest_digit))
            widest_digit = QChar(digit);
    const QString digits(number_digits, widest_digit);
    return std::max(width_of(metrics, digits + '.'), width_of(metrics, digits + ','));
}

int caption_deviation(const QFont& font) {
    const QFontMetrics metrics(font);
    int deviation = 0;
    for (const auto& [text, width] : stored_captions)
        deviation = std::max(deviation, std::abs(width_of(metrics, text) - width));
    return deviation;
}

bool number_fits(const QFont& font) {
    return widest_number_width(QFontMetrics(font)) <= number_room;
}

// The family at the pixel size nearest the stored captions; with fitting_only, at the size
// nearest them among those at which a 16-character number fits its room (the smallest size
// when none does).
QFont nearest_size(const QString& family, bool fitting_only) {
    QFont best(family);
    best.setPixelSize(smallest_pixels);
    int best_deviation = std::numeric_limits<int>::max();
    for (int pixels = smallest_pixels; pixels <= largest_pixels; ++pixels) {
        QFont font(family);
        font.setPixelSize(pixels);
        if (fitting_only && !number_fits(font))
            continue;
        if (const int deviation = caption_deviation(font); deviation < best_deviation) {
            best = font;
            best_deviation = deviation;
        }
    }
    return best;
}

bool reproduces_the_layouts(const QFont& font) {
    return caption_deviation(font) <= caption_tolerance && number_fits(font);
}

bool installed(const QString& family) {
    return QFontInfo(QFont(family)).family().compare(family, Qt::CaseInsensitive) == 0;
}

} // namespace

QFont default_font() {
    const QString desktop_family = QFontInfo(QGuiApplication::font()).family();
    if (QFont desktop = nearest_size(desktop_family, false); reproduces_the_layouts(desktop))
        return desktop;
    for (const char* family : metric_compatible_families)
        if (installed(family))
            if (QFont font = nearest_size(family, false); reproduces_the_layouts(font))
                return font;
    // No family at hand draws the captions to their widths: the desktop's, at the size nearest
    // them at which every result still fits.
    return nearest_size(desktop_family, true);
}

} // namespace components
