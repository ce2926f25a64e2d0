/*
 * Localizes a button title, and marks the button as Cancel when its localized text equals the
 * localized text of kBoutonAnnuler.
 */
#include "dialogs/LocalizedButton.h"

#include "text/UText.h"

namespace dialogs {

platform::DialogButton localizedButton(const QString& titleKey, bool destructive, bool keyEquivalentCleared)
{
    const QString title = UText::localizedString(titleKey);
    return {title, destructive, keyEquivalentCleared,
            title == UText::localizedString(QStringLiteral("kBoutonAnnuler"))};
}

} // namespace dialogs
