#include "platform/MachineInfo.h"

#include <QFile>

namespace platform {

namespace {

// The value as the shell would read it: quotes that enclose it removed, and each backslash giving the
// character after it.
QByteArray unquoted(QByteArrayView value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    QByteArray result;
    result.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size())
            ++i;
        result.append(value[i]);
    }
    return result;
}

} // namespace

QString prettyHostName(QByteArrayView machineInfo)
{
    static constexpr QByteArrayView kKey = "PRETTY_HOSTNAME";
    QString name;
    qsizetype start = 0;
    while (start < machineInfo.size()) {
        qsizetype end = machineInfo.indexOf('\n', start);
        if (end < 0)
            end = machineInfo.size();
        const QByteArrayView line = machineInfo.sliced(start, end - start).trimmed();
        start = end + 1;
        if (line.isEmpty() || line.front() == '#')
            continue;
        const qsizetype equals = line.indexOf('=');
        if (equals < 0 || line.first(equals).trimmed() != kKey)
            continue;
        name = QString::fromUtf8(unquoted(line.sliced(equals + 1).trimmed()));
    }
    return name;
}

QString readPrettyHostName()
{
    QFile file(QStringLiteral("/etc/machine-info"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return prettyHostName(file.readAll());
}

} // namespace platform
