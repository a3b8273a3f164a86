/*
 * Starts a dbus-daemon of its own and presses buttons by walking the accessibility tree reached
 * through it. The constructor reads the daemon's address; press() connects there, asks for the
 * address of the accessibility bus, connects to that too and searches down from the registry's
 * root object. The free functions turn a failed call into no children or an empty name, so an
 * object that vanishes during the walk does not stop it.
 */
#include "desktop_bus.h"

#include "../../support/eventually.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <functional>
#include <utility>
#include <vector>

namespace testing_support {
namespace {

using Accessible = std::pair<QString, QString>; // bus name, object path

std::vector<Accessible> children(QDBusConnection& bus, const Accessible& parent) {
    QDBusInterface object(parent.first, parent.second, "org.a11y.atspi.Accessible", bus);
    const QDBusMessage reply = object.call("GetChildren");
    std::vector<Accessible> found;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return found;
    const auto list = reply.arguments().front().value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        QString name;
        QDBusObjectPath path;
        list.beginStructure();
        list >> name >> path;
        list.endStructure();
        found.emplace_back(name, path.path());
    }
    list.endArray();
    return found;
}

QString name_of(QDBusConnection& bus, const Accessible& object) {
    QDBusInterface properties(object.first, object.second, "org.freedesktop.DBus.Properties", bus);
    const QDBusReply<QDBusVariant> name =
        properties.call("Get", "org.a11y.atspi.Accessible", "Name");
    return name.isValid() ? name.value().variant().toString() : QString();
}

// Depth first. The first child of that name decides the result at its level: if its action fails,
// its later siblings are not tried, and the next look from press() can try again.
bool press_in(QDBusConnection& bus, const Accessible& root, const QString& button) {
    for (const Accessible& child : children(bus, root)) {
        if (name_of(bus, child) == button) {
            QDBusInterface action(child.first, child.second, "org.a11y.atspi.Action", bus);
            const QDBusReply<bool> done = action.call("DoAction", 0);
            return done.isValid() && done.value();
        }
        if (press_in(bus, child, button))
            return true;
    }
    return false;
}

} // namespace

DesktopBus::DesktopBus(const QProcessEnvironment& environment) {
    daemon_.setProcessEnvironment(environment);
    // --nofork keeps the daemon this QProcess's own child, so the destructor can end it;
    // --print-address writes the address to standard output, read below. If either wait fails,
    // address_ stays empty and running() is false.
    daemon_.start("dbus-daemon", {"--session", "--nofork", "--print-address"});
    if (daemon_.waitForStarted(5000) && daemon_.waitForReadyRead(5000))
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
}

DesktopBus::~DesktopBus() {
    if (daemon_.state() != QProcess::NotRunning) {
        daemon_.terminate();
        if (!daemon_.waitForFinished(5000))
            daemon_.kill();
        daemon_.waitForFinished();
    }
    // Qt keeps named connections for the whole process: left open, they would be handed to a later
    // DesktopBus that asks for the same names.
    QDBusConnection::disconnectFromBus("desktop-session");
    QDBusConnection::disconnectFromBus("desktop-accessibility");
}

bool DesktopBus::press(const QString& application, const QString& button,
                       std::chrono::milliseconds wait) {
    QDBusConnection session = QDBusConnection::connectToBus(address_, "desktop-session");
    QDBusInterface launcher("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", session);
    const QDBusReply<QString> accessibility_address = launcher.call("GetAddress");
    if (!accessibility_address.isValid())
        return false;
    QDBusConnection bus =
        QDBusConnection::connectToBus(accessibility_address.value(), "desktop-accessibility");
    const Accessible desktop{"org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root"};
    // Each look walks the applications' trees over the bus: a few times a second is enough.
    return eventually(
        [&] {
            for (const Accessible& app : children(bus, desktop))
                if (name_of(bus, app) == application && press_in(bus, app, button))
                    return true;
            return false;
        },
        wait, std::chrono::milliseconds(100));
}

} // namespace testing_support
