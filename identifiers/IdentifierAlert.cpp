#include "identifiers/IdentifierAlert.h"

#include "dialogs/LegacyPanel.h"
#include "platform/DialogPresenter.h"

namespace identifiers {

bool reject(bool displayError, const QString& titleKey, const QString& message, const QString& buttonKey)
{
    if (!displayError)
        return false;
    platform::DialogRequest request = LegacyPanel(titleKey, QString(), buttonKey).request();
    // Looked up again, a message that holds what the user typed could be taken for a key.
    request.informativeText = message;
    platform::DialogPresenter::current().runModal(request);
    return false;
}

} // namespace identifiers
