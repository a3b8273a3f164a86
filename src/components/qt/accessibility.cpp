#include "accessibility.h"

#include "form.h"
#include "image.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QLineEdit>
#include <QSet>
#include <QStringList>

namespace components {
namespace {

// A notification a screen reader speaks when it is shown: zero-sized, never focused, never hit.
class announcement : public QWidget {
public:
    explicit announcement(QWidget& window)
        : QWidget(&window) {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(0, 0, 0, 0);
        hide();
    }
};

QAccessibleInterface* interface_for(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr)
        return nullptr;
    if (dynamic_cast<TForm*>(widget) != nullptr)
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (dynamic_cast<TImage*>(widget) != nullptr)
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    if (dynamic_cast<announcement*>(widget) != nullptr)
        return new QAccessibleWidget(widget, QAccessible::Notification);
    return nullptr;
}

// An edit box tabbed into selects all its text, and when it is empty, a screen reader hears of that
// empty selection before it hears of the focus, takes the box as already announced and says
// nothing. Selecting all of nothing changes nothing, so the focus reaches an empty box as from a
// click, which selects nothing, and the box is announced.
class focus_announcer : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::FocusIn)
            return false;
        auto* edit = qobject_cast<QLineEdit*>(watched);
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (edit == nullptr || !edit->text().isEmpty() ||
            (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason))
            return false;
        QFocusEvent without_selection(QEvent::FocusIn, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(edit, &without_selection);
        return true;
    }
};

// The widgets of a window that changed while one event was handled, announced once it has been.
class changes : public QObject {
public:
    explicit changes(QWidget& window)
        : QObject(&window)
        , window_(window) {}
    void add(QWidget& widget) { changed_.insert(&widget); }
    void announce() {
        QStringList names;
        for (QObject* child : window_.children())
            if (auto* widget = qobject_cast<QWidget*>(child); widget && changed_.contains(widget))
                names << widget->accessibleName();
        setParent(nullptr); // the next change starts a new announcement
        deleteLater();
        components::announce(window_, names.join(", "));
    }

private:
    QWidget& window_;
    QSet<QWidget*> changed_;
};

} // namespace

void install_accessibility() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(&interface_for);
    qApp->installEventFilter(new focus_announcer(qApp));
}

void announce(QWidget& window, const QString& text) {
    announcement* notice = nullptr;
    for (QObject* child : window.children())
        if (notice == nullptr)
            notice = dynamic_cast<announcement*>(child);
    if (notice == nullptr)
        notice = new announcement(window);
    notice->hide();
    notice->setAccessibleName(text);
    notice->show();
}

void announce_change(QWidget& widget) {
    QWidget& window = *widget.window();
    changes* pending = nullptr;
    for (QObject* child : window.children())
        if (pending == nullptr)
            pending = dynamic_cast<changes*>(child);
    if (pending == nullptr) {
        pending = new changes(window);
        QMetaObject::invokeMethod(
            pending, [pending] { pending->announce(); }, Qt::QueuedConnection);
    }
    pending->add(widget);
}

} // namespace components
