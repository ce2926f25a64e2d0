#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

// A private D-Bus session bus for one test: a dbus-daemon child started on construction, named in
// DBUS_SESSION_BUS_ADDRESS for as long as it lives, then stopped and the variable restored.
class SessionBus
{
public:
    SessionBus();
    ~SessionBus();

    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    // Empty when the daemon could not be started; error() says why.
    QString address() const { return _address; }
    QString error() const { return _error; }

private:
    QProcess _daemon;
    QString _address;
    QString _error;
    QByteArray _savedAddress;
    bool _hadAddress = false;
};
