#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

namespace platform {

// Notifications between the applications of one user: a named notification carrying a text object,
// broadcast as a signal on the D-Bus session bus to every process listening for that name.

// Posts the notification; without a session bus it writes one console line and nothing else happens.
void postDistributedNotification(const QString& name, const QString& object);

// The session bus the notifications travel on: the one DBUS_SESSION_BUS_ADDRESS names at the time of the
// call (Qt's own session connection keeps the first bus of the process, so a bus started later, a test's
// own, would never be reached), else Qt's session bus. May answer a connection that is not connected.
QDBusConnection notificationBus();

// Receives the notifications of one name for as long as it lives.
class DistributedNotificationListener : public QObject
{
    Q_OBJECT

public:
    explicit DistributedNotificationListener(const QString& name, QObject* parent = nullptr);
    ~DistributedNotificationListener() override;

    // NO when there was no session bus to listen on (one console line said so).
    bool isListening() const { return _listening; }

Q_SIGNALS:
    void received(const QString& object);

private Q_SLOTS:
    void deliver(const QString& name, const QString& object);

private:
    QString _name;
    QString _connectionName;
    bool _listening = false;
};

} // namespace platform
