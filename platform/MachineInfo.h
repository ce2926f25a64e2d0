#pragma once

#include <QByteArrayView>
#include <QString>

namespace platform {

// The pretty host name from the text of a machine-information file (lines KEY=value, the value
// possibly quoted, backslash escaping the next character, "#" starting a comment line); the last
// assignment counts. Null when the text sets none.
QString prettyHostName(QByteArrayView machineInfo);

// The same, read from the system's machine-information file.
QString readPrettyHostName();

} // namespace platform
