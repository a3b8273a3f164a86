// The library's default font: the one the stored layouts were made with, as near as the desktop's
// fonts come to it.
#pragma once

#include <QFont>

namespace components {

// The desktop's own sans-serif family at the pixel size that gives the stored layouts' captions the
// widths stored with them (within 2 pixels at 96 dpi), as long as a number of 16 characters still
// fits where the layouts leave room for one; otherwise a family made to the same widths as the
// layouts' own font; and where there is none, the desktop's family at the size nearest the
// captions at which a number of 16 characters fits, whatever the fonts. The size is in logical
// pixels, so it scales with the screen like the layouts.
QFont default_font();

} // namespace components
