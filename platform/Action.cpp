#include "platform/Action.h"

#include <QObject>

namespace platform {

bool sendAction(QObject* receiver, const QString& action, QObject* sender)
{
    if (!receiver || action.isEmpty())
        return false;
    return QMetaObject::invokeMethod(receiver, action.toLatin1().constData(), Qt::DirectConnection,
                                     Q_ARG(QObject*, sender));
}

} // namespace platform
