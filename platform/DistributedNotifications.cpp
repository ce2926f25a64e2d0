#include "platform/DistributedNotifications.h"

#include "base/Console.h"

#include <QDBusError>
#include <QDBusMessage>

namespace platform {
namespace {

// A notification's name may hold characters a D-Bus member name may not (its dots), so it travels as
// the signal's first argument and listeners pick theirs out.
const QString kPath = QStringLiteral("/com/brenvik/DistributedNotifications");
const QString kInterface = QStringLiteral("com.brenvik.DistributedNotifications");
const QString kMember = QStringLiteral("Post");

} // namespace

QDBusConnection notificationBus()
{
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (address.isEmpty())
        return QDBusConnection::sessionBus();
    // The address is given outright: the bus library reads the variable only once per process.
    const QString connectionName = QStringLiteral("bvkit notifications ") + address;
    {
        QDBusConnection existing(connectionName);
        if (existing.isConnected())
            return existing;
    }
    // A connection whose bus went away stays registered under its name; drop it so that a new one is made.
    QDBusConnection::disconnectFromBus(connectionName);
    return QDBusConnection::connectToBus(address, connectionName);
}

void postDistributedNotification(const QString& name, const QString& object)
{
    QDBusConnection bus = notificationBus();
    if (!bus.isConnected()) {
        logConsole("### Notification %@ not posted: no session bus (%@)", name, bus.lastError().message());
        return;
    }
    QDBusMessage signal = QDBusMessage::createSignal(kPath, kInterface, kMember);
    signal << name << object;
    if (!bus.send(signal))
        logConsole("### Notification %@ not posted: %@", name, bus.lastError().message());
}

DistributedNotificationListener::DistributedNotificationListener(const QString& name, QObject* parent)
    : QObject(parent), _name(name)
{
    QDBusConnection bus = notificationBus();
    _connectionName = bus.name();
    if (!bus.isConnected()) {
        logConsole("### Notification %@ not received: no session bus (%@)", name, bus.lastError().message());
        return;
    }
    _listening = bus.connect(QString(), kPath, kInterface, kMember, this, SLOT(deliver(QString, QString)));
    if (!_listening) {
        logConsole("### Notification %@ not received: %@", name, bus.lastError().message());
        return;
    }
    // The bus takes the subscription without answering; a call it answers, sent after it on the same
    // connection, makes sure it is in place, so that nothing posted once the listener exists is missed.
    bus.call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                            QStringLiteral("/org/freedesktop/DBus"),
                                            QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping")));
}

DistributedNotificationListener::~DistributedNotificationListener()
{
    if (_listening)
        QDBusConnection(_connectionName)
            .disconnect(QString(), kPath, kInterface, kMember, this, SLOT(deliver(QString, QString)));
}

void DistributedNotificationListener::deliver(const QString& name, const QString& object)
{
    if (name == _name)
        Q_EMIT received(object);
}

} // namespace platform
