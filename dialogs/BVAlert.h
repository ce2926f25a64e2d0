#pragma once

#include "platform/DialogPresenter.h"

#include <QString>
#include <QStringList>

class QWidget;

// The standard alert with localized texts, and the confirmation layouts with destructive buttons.
// Every text is a localization key. Running an alert answers the response code of the button pressed:
// 1000 for the first, 1001 for the second, 1002 for the third.
class BVAlert
{
public:
    BVAlert() = delete;

    static constexpr qint64 kFirstButtonReturn = 1000;

    // Building: an alert described, not yet shown.
    static platform::DialogRequest alertWithMessage(const QString& message, const QString& informative,
                                                    const QStringList& buttonTitles);
    // First destructive, Return cleared; second plain.
    static platform::DialogRequest alertWithMessageDestructiveFirstButton(const QString& message,
                                                                          const QString& informative,
                                                                          const QString& destructiveFirstButton,
                                                                          const QString& secondButton);
    // First with Return cleared; second destructive.
    static platform::DialogRequest alertWithMessageDestructiveSecondButton(const QString& message,
                                                                           const QString& informative,
                                                                           const QString& firstButton,
                                                                           const QString& destructiveSecondButton);
    // First plain (Return chooses it); second and third destructive.
    static platform::DialogRequest alertWithMessage(const QString& message, const QString& informative,
                                                    const QString& firstButton, const QString& destructiveSecondButton,
                                                    const QString& destructiveThirdButton);

    // Running, application-modal.
    static qint64 displayWithMessage(const QString& message, const QString& informative,
                                     const QStringList& buttonTitles);
    static qint64 displayWithMessageDestructiveFirstButton(const QString& message, const QString& informative,
                                                           const QString& destructiveFirstButton,
                                                           const QString& secondButton);
    static qint64 displayWithMessageDestructiveSecondButton(const QString& message, const QString& informative,
                                                            const QString& firstButton,
                                                            const QString& destructiveSecondButton);
    static qint64 displayWithMessage(const QString& message, const QString& informative, const QString& firstButton,
                                     const QString& destructiveSecondButton, const QString& destructiveThirdButton);
    // As a sheet on the window; waits for the answer while the window's event loop keeps running. A
    // sheet closed without a button (its window gone, or the application quitting first) answers -1.
    static qint64 displayWithMessage(const QString& message, QWidget* forWindow, const QString& informative,
                                     const QStringList& buttonTitles);

    // The response code of the button at that index (-1: closed without a button).
    static qint64 responseCode(qsizetype buttonIndex);
    static qint64 run(const platform::DialogRequest& alert);
};
