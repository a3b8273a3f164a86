// What a screen reader needs beyond Qt's own accessibility: the window is a frame and the picture
// an image, an edit box is announced when tabbed into, and a form can have something spoken without
// moving the focus.
#pragma once

#include <QString>

class QWidget;

namespace components {

// Once, before the first window is created; later calls do nothing.
void install_accessibility();

// Has a screen reader speak text now, wherever the focus is: a notification shown inside window.
// Nothing is drawn and nothing takes the focus or the mouse.
void announce(QWidget& window, const QString& text);

// Has a screen reader speak the accessible name of widget once the event being handled has been:
// the names of all the widgets of its window that changed meanwhile, in the window's order, as one
// announcement ("S= 3.1, Pi= 3.14").
void announce_change(QWidget& widget);

} // namespace components
