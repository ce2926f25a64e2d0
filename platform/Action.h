#pragma once

#include <QString>

class QObject;

namespace platform {

// Sends an action: invokes the receiver's invokable method of that name with the sender as its only
// argument. An empty name or a missing receiver sends nothing; answers whether the method ran.
bool sendAction(QObject* receiver, const QString& action, QObject* sender);

} // namespace platform
