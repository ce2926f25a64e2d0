#pragma once

#include <QString>

namespace identifiers {

// The one alert of a rejected identifier, shown only when the caller asked for it: a legacy panel
// with a single button. The title and the button are localization keys; the message is shown as it
// stands, since the check has already looked it up and filled it in (a "%" in it is never a
// directive). Always answers false, the check's verdict.
bool reject(bool displayError, const QString& titleKey, const QString& message,
            const QString& buttonKey = QStringLiteral("kBoutonOK"));

} // namespace identifiers
