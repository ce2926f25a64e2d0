#include "dialogs/BVAlert.h"

#include "text/UText.h"

#include <QEventLoop>

namespace {

platform::DialogButton button(const QString& titleKey, bool destructive = false, bool keyEquivalentCleared = false)
{
    return {UText::localizedString(titleKey), destructive, keyEquivalentCleared};
}

platform::DialogRequest alert(const QString& message, const QString& informative,
                              const QList<platform::DialogButton>& buttons)
{
    platform::DialogRequest request;
    request.kind = platform::DialogKind::Alert;
    request.messageText = UText::localizedString(message);
    request.informativeText = UText::localizedString(informative);
    request.buttons = buttons;
    return request;
}

} // namespace

platform::DialogRequest BVAlert::alertWithMessage(const QString& message, const QString& informative,
                                                  const QStringList& buttonTitles)
{
    QList<platform::DialogButton> buttons;
    for (const QString& title : buttonTitles)
        buttons.append(button(title));
    return alert(message, informative, buttons);
}

platform::DialogRequest BVAlert::alertWithMessageDestructiveFirstButton(const QString& message,
                                                                        const QString& informative,
                                                                        const QString& destructiveFirstButton,
                                                                        const QString& secondButton)
{
    return alert(message, informative, {button(destructiveFirstButton, true, true), button(secondButton)});
}

platform::DialogRequest BVAlert::alertWithMessageDestructiveSecondButton(const QString& message,
                                                                         const QString& informative,
                                                                         const QString& firstButton,
                                                                         const QString& destructiveSecondButton)
{
    return alert(message, informative, {button(firstButton, false, true), button(destructiveSecondButton, true)});
}

platform::DialogRequest BVAlert::alertWithMessage(const QString& message, const QString& informative,
                                                  const QString& firstButton, const QString& destructiveSecondButton,
                                                  const QString& destructiveThirdButton)
{
    return alert(message, informative,
                 {button(firstButton), button(destructiveSecondButton, true), button(destructiveThirdButton, true)});
}

qint64 BVAlert::responseCode(qsizetype buttonIndex)
{
    return buttonIndex < 0 ? -1 : kFirstButtonReturn + buttonIndex;
}

qint64 BVAlert::run(const platform::DialogRequest& alert)
{
    return responseCode(platform::DialogPresenter::current().runModal(alert));
}

qint64 BVAlert::displayWithMessage(const QString& message, const QString& informative, const QStringList& buttonTitles)
{
    return run(alertWithMessage(message, informative, buttonTitles));
}

qint64 BVAlert::displayWithMessageDestructiveFirstButton(const QString& message, const QString& informative,
                                                         const QString& destructiveFirstButton,
                                                         const QString& secondButton)
{
    return run(alertWithMessageDestructiveFirstButton(message, informative, destructiveFirstButton, secondButton));
}

qint64 BVAlert::displayWithMessageDestructiveSecondButton(const QString& message, const QString& informative,
                                                          const QString& firstButton,
                                                          const QString& destructiveSecondButton)
{
    return run(alertWithMessageDestructiveSecondButton(message, informative, firstButton, destructiveSecondButton));
}

qint64 BVAlert::displayWithMessage(const QString& message, const QString& informative, const QString& firstButton,
                                   const QString& destructiveSecondButton, const QString& destructiveThirdButton)
{
    return run(alertWithMessage(message, informative, firstButton, destructiveSecondButton, destructiveThirdButton));
}

qint64 BVAlert::displayWithMessage(const QString& message, QWidget* forWindow, const QString& informative,
                                   const QStringList& buttonTitles)
{
    platform::DialogRequest sheet = alertWithMessage(message, informative, buttonTitles);
    sheet.window = forWindow;
    QEventLoop modalLoop;
    qint64 code = -1;
    bool answered = false;
    platform::DialogPresenter::current().beginSheet(sheet, [&](qsizetype index) {
        code = responseCode(index);
        answered = true;
        modalLoop.exit();
    });
    // The completion may already have run, with a presenter that answers at once.
    if (!answered)
        modalLoop.exec();
    return code;
}
