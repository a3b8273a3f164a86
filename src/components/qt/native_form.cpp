#include "native_form.h"

#include "accessibility.h"
#include "form.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <algorithm>

namespace components {

namespace {

// The range [start, start + length) moved just enough to lie within [low, high): where it is longer
// than that, it starts at low.
int moved_inside(int start, int length, int low, int high) {
    return std::max(low, std::min(start, high - length));
}

// The window (the client area, or the frame around it) where it is, unless that lies partly
// outside the available area of the screen it is on: then moved just enough to lie inside; where
// it is larger than that area, to its top left corner, so the title bar can still be reached.
QRect reachable(const QRect& window) {
    const QScreen* screen = QGuiApplication::screenAt(window.center());
    if (screen == nullptr)
        screen = QGuiApplication::screenAt(window.topLeft());
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return window;
    const QRect available = screen->availableGeometry();
    return {QPoint(moved_inside(window.left(), window.width(), available.left(),
                                available.left() + available.width()),
                   moved_inside(window.top(), window.height(), available.top(),
                                available.top() + available.height())),
            window.size()};
}

} // namespace

QWidget* parent_widget(TForm& owner) {
    return &owner;
}

NativeForm::NativeForm()
    : QtControl<QWidget>(nullptr) {
    install_accessibility();
}

void NativeForm::set_native_caption(std::string_view caption) {
    setWindowTitle(qt_text(caption));
}

void NativeForm::set_client_area(const Bounds& client_area) {
    // The frame is the window manager's and not known before the window is shown: the client area
    // is brought inside now, and the frame with it once shown (see eventFilter).
    setGeometry(
        reachable(QRect(client_area.left, client_area.top, client_area.width, client_area.height)));
    frame_checked_ = false;
}

void NativeForm::set_tab_order(std::span<TComponent* const> tab_stops) {
    for (std::size_t i = 1; i < tab_stops.size(); ++i)
        QWidget::setTabOrder(dynamic_cast<QWidget*>(tab_stops[i - 1]),
                             dynamic_cast<QWidget*>(tab_stops[i]));
    if (!tab_stops.empty())
        dynamic_cast<QWidget*>(tab_stops.front())->setFocus();
}

void NativeForm::showEvent(QShowEvent* event) {
    QtControl<QWidget>::showEvent(event);
    if (!frame_checked_ && windowHandle() != nullptr)
        windowHandle()->installEventFilter(this);
}

bool NativeForm::eventFilter(QObject* watched, QEvent* event) {
    // First exposed, the window is in its frame: a frame that reaches out of the available area
    // is moved inside with the window.
    if (watched == windowHandle() && event->type() == QEvent::Expose && !frame_checked_ &&
        windowHandle()->isExposed()) {
        frame_checked_ = true;
        windowHandle()->removeEventFilter(this);
        const QRect frame = frameGeometry();
        if (const QRect inside = reachable(frame); inside != frame)
            QMetaObject::invokeMethod(
                this, [this, inside] { move(inside.topLeft()); }, Qt::QueuedConnection);
    }
    return QtControl<QWidget>::eventFilter(watched, event);
}

} // namespace components
