#include "button.h"

#include "application.h"

#include <QKeyEvent>

namespace components {

TButton::TButton(QWidget* parent)
    : QPushButton(parent) {
    setAutoDefault(false);
    setDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { deliver_click(); });
}

void TButton::SetCaption(std::string_view caption) {
    setText(qt_text(caption));
}

bool TButton::set_property(std::string_view name, const StoredValue& value) {
    if (name == "Caption") {
        SetCaption(string_value(name, value));
        return true;
    }
    return TComponent::set_property(name, value);
}

bool TButton::set_event(std::string_view name, const Handler& handler) {
    if (name != "OnClick")
        return false;
    on_click_ = handler;
    return true;
}

namespace {

bool is_enter(const QKeyEvent* event) {
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
           (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

// Enter clicks the focused button as Space does: pressed on the key's press, clicked on its
// release, so a held key neither repeats the click nor answers the error box it opens.
void TButton::keyPressEvent(QKeyEvent* event) {
    if (!is_enter(event)) {
        QPushButton::keyPressEvent(event);
        return;
    }
    if (!event->isAutoRepeat())
        setDown(true);
    event->accept();
}

void TButton::keyReleaseEvent(QKeyEvent* event) {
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

void TButton::deliver_click() {
    if (!on_click_)
        return;
    // No exception may pass through Qt's event loop.
    try {
        on_click_(this);
    } catch (const estimation::Exception& error) {
        Application().HandleException(error);
    } catch (const std::exception& error) {
        Application().HandleException(error.what());
    } catch (...) {
        Application().HandleException("Unknown error");
    }
}

} // namespace components
