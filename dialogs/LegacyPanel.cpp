/*
 * Turns up to three button keys into a legacy-panel request plus a parallel list of return codes.
 * answerOf uses that list to map a presenter's button index back to 1, 0 or -1.
 */
#include "dialogs/LegacyPanel.h"

#include "dialogs/LocalizedButton.h"
#include "text/UText.h"

LegacyPanel::LegacyPanel(const QString& title, const QString& message, const QString& defaultButton,
                         const QString& alternateButton, const QString& otherButton)
{
    _request.kind = platform::DialogKind::LegacyPanel;
    _request.messageText = UText::localizedString(title);
    _request.informativeText = UText::localizedString(message);
    const std::pair<QString, qint64> buttons[] = {
        {defaultButton, kDefaultReturn}, {alternateButton, kAlternateReturn}, {otherButton, kOtherReturn}};
    // Empty keys are skipped, so indices shift. For example, with only a default and an other
    // button, index 1 answers -1.
    for (const auto& [key, answer] : buttons) {
        if (key.isEmpty())
            continue;
        _request.buttons.append(dialogs::localizedButton(key));
        _returns.append(answer);
    }
    // Without any button the platform shows its own "OK", which is the default button.
    if (_returns.isEmpty())
        _returns.append(kDefaultReturn);
}

qint64 LegacyPanel::answerOf(qsizetype buttonIndex) const
{
    // Any index outside the list, negative ones included, answers the alternate code.
    if (buttonIndex < 0 || buttonIndex >= _returns.size())
        return kAlternateReturn;
    return _returns.at(buttonIndex);
}

qint64 LegacyPanel::run() const
{
    return answerOf(platform::DialogPresenter::current().runModal(_request));
}
