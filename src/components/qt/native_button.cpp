#include "native_button.h"

#include <QKeyEvent>

namespace components {

NativeButton::NativeButton(TForm& owner)
    : QtControl<QPushButton>(parent_widget(owner)) {
    setAutoDefault(false);
    setDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { deliver_click(); });
}

namespace {

bool is_enter(const QKeyEvent* event) {
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
           (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

// Enter clicks the focused button as Space does: pressed on the key's press, clicked on its
// release, so a held key neither repeats the click nor answers the error box it opens.
void NativeButton::keyPressEvent(QKeyEvent* event) {
    if (!is_enter(event)) {
        QPushButton::keyPressEvent(event);
        return;
    }
    if (!event->isAutoRepeat())
        setDown(true);
    event->accept();
}

void NativeButton::keyReleaseEvent(QKeyEvent* event) {
    if (!is_enter(event)) {
        QPushButton::keyReleaseEvent(event);
        return;
    }
    event->accept();
    if (event->isAutoRepeat() || !isDown())
        return;
    setDown(false);
    click();
}

} // namespace components
