/*
 * Removes accessible interfaces from Qt's cache and sends an AT-SPI state signal over D-Bus. Both
 * functions find an object through QAccessible and its unique id, which serves once as the cache
 * key and once as the end of the object path.
 */
#include "accessible_widgets.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QWidget>

namespace tonvera {

void forgetEarlyAccessible(QObject* object) {
    if (!QAccessible::isActive()) {
        return;
    }
    // The query creates an interface if none is cached yet; that one is deleted as well, so the
    // next query asks the factories again.
    if (QAccessibleInterface* early = QAccessible::queryAccessibleInterface(object)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(early));
    }
}

void reportVisibleChange(QWidget* widget, bool visible) {
    if (!QAccessible::isActive()) {
        return;
    }
    // The connection Qt's bridge opens to the accessibility bus, by the name it gives it; the
    // bridge names its objects by their accessible ids, as the signal does here.
    const QDBusConnection bus(QStringLiteral("a11y"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    if (!bus.isConnected() || accessible == nullptr) {
        return;
    }
    // An object on the bus is named by a pair: the connection's unique name and the object's path.
    const auto reference = [&bus](const QString& path) {
        QDBusArgument argument;
        argument.beginStructure();
        argument << bus.baseService() << QDBusObjectPath(path);
        argument.endStructure();
        return QVariant::fromValue(argument);
    };
    const QString path =
        QStringLiteral("/org/a11y/atspi/accessible/%1").arg(QAccessible::uniqueId(accessible));
    QDBusMessage signal = QDBusMessage::createSignal(
        path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"));
    // The 1 or 0 after the state's name says whether it was gained or lost.
    signal << QStringLiteral("visible") << (visible ? 1 : 0) << 0
           << QVariant::fromValue(QDBusVariant(reference(path)))
           << reference(QStringLiteral("/org/a11y/atspi/accessible/root"));
    bus.send(signal);
}

} // namespace tonvera
