#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// The path of the file an alias record points to; null when it cannot be resolved, and always on Linux,
// which has no alias records.
QString resolveAliasRecord(const QByteArray& record);

} // namespace platform
