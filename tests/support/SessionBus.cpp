#include "support/SessionBus.h"

SessionBus::SessionBus()
{
    _hadAddress = qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS");
    _savedAddress = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    _daemon.setProgram(QStringLiteral("dbus-daemon"));
    _daemon.setArguments(
        {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    _daemon.setProcessChannelMode(QProcess::SeparateChannels);
    _daemon.start();
    if (!_daemon.waitForStarted()) {
        _error = _daemon.errorString();
        return;
    }
    // The daemon prints its address once it listens.
    while (!_daemon.canReadLine() && _daemon.waitForReadyRead(30000)) {
    }
    _address = QString::fromUtf8(_daemon.readLine()).trimmed();
    if (_address.isEmpty()) {
        _error = QStringLiteral("dbus-daemon printed no address: ") + QString::fromUtf8(_daemon.readAllStandardError());
        return;
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", _address.toUtf8());
}

SessionBus::~SessionBus()
{
    if (_hadAddress)
        qputenv("DBUS_SESSION_BUS_ADDRESS", _savedAddress);
    else
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    if (_daemon.state() != QProcess::NotRunning) {
        _daemon.terminate();
        if (!_daemon.waitForFinished(10000)) {
            _daemon.kill();
            _daemon.waitForFinished();
        }
    }
}
