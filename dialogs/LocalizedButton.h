#pragma once

#include "platform/DialogPresenter.h"

#include <QString>

namespace dialogs {

// A dialog button from its title key, localized. As on the platform, Escape chooses the button
// titled Cancel ("kBoutonAnnuler"), wherever it stands.
platform::DialogButton localizedButton(const QString& titleKey, bool destructive = false,
                                       bool keyEquivalentCleared = false);

} // namespace dialogs
