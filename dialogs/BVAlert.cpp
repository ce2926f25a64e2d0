/*
 * Builds platform::DialogRequest alerts with a localized message, informative text and buttons,
 * and runs them through the current DialogPresenter. Every builder goes through alert(), and every
 * display method pairs a builder with run(). Both run and the sheet variant turn the presenter's
 * button index into a response code through responseCode. The sheet variant spins a local event
 * loop until the presenter's completion delivers an index, and ends the sheet itself if the loop
 * stops first.
 */
#include "dialogs/BVAlert.h"

#include "dialogs/LocalizedButton.h"
#include "text/UText.h"

#include <QEventLoop>
#include <QPointer>

#include <memory>
#include <optional>

namespace {

using dialogs::localizedButton;

// Shared by every builder. Only the two texts are localized here, because the buttons arrive
// already localized from localizedButton.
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
    // Titles keep their order, so the index the presenter answers is the position in buttonTitles.
    for (const QString& title : buttonTitles)
        buttons.append(localizedButton(title));
    return alert(message, informative, buttons);
}

platform::DialogRequest BVAlert::alertWithMessageDestructiveFirstButton(const QString& message,
                                                                        const QString& informative,
                                                                        const QString& destructiveFirstButton,
                                                                        const QString& secondButton)
{
    // With Return cleared on the destructive first button, the Return key does not choose the
    // destructive action.
    return alert(message, informative,
                 {localizedButton(destructiveFirstButton, true, true), localizedButton(secondButton)});
}

platform::DialogRequest BVAlert::alertWithMessageDestructiveSecondButton(const QString& message,
                                                                         const QString& informative,
                                                                         const QString& firstButton,
                                                                         const QString& destructiveSecondButton)
{
    // Here the plain first button has Return cleared, so Return chooses neither button.
    return alert(message, informative,
                 {localizedButton(firstButton, false, true), localizedButton(destructiveSecondButton, true)});
}

platform::DialogRequest BVAlert::alertWithMessage(const QString& message, const QString& informative,
                                                  const QString& firstButton, const QString& destructiveSecondButton,
                                                  const QString& destructiveThirdButton)
{
    return alert(message, informative,
                 {localizedButton(firstButton), localizedButton(destructiveSecondButton, true),
                  localizedButton(destructiveThirdButton, true)});
}

qint64 BVAlert::responseCode(qsizetype buttonIndex)
{
    // Every negative index gives -1. Otherwise index 0 gives 1000 and index 2 gives 1000 + 2 =
    // 1002.
    return buttonIndex < 0 ? -1 : kFirstButtonReturn + buttonIndex;
}

qint64 BVAlert::run(const platform::DialogRequest& alert)
{
    // The presenter's index goes straight through responseCode, so every display method answers in
    // the same codes.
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
    // The sheet is built by the application-modal builder and then attached to the window, so it
    // has the same buttons and texts as the modal form.
    platform::DialogRequest sheet = alertWithMessage(message, informative, buttonTitles);
    sheet.window = forWindow;
    QEventLoop modalLoop;
    // An answer that comes after this call has returned must reach neither this frame nor its loop.
    const auto code = std::make_shared<std::optional<qint64>>();
    // A guarded pointer: if the completion runs after modalLoop is destroyed, loop reads as null
    // and exit is skipped.
    const QPointer<QEventLoop> loop = &modalLoop;
    // The completion captures the shared answer and the guarded pointer by value, so it holds no
    // reference into this frame.
    const auto id = platform::DialogPresenter::current().beginSheet(sheet, [code, loop](qsizetype index) {
        *code = responseCode(index);
        if (loop)
            loop->exit();
    });
    // The completion may already have run, with a presenter that answers at once.
    if (!*code)
        modalLoop.exec();
    // The loop also ends when the application quits: the sheet must not stay up for an answer that
    // nobody waits for.
    if (!*code)
        platform::DialogPresenter::current().endSheet(id);
    // When no answer ever came, the code for the presenter's no-button index is answered instead.
    return code->value_or(responseCode(platform::DialogPresenter::kNoButton));
}
