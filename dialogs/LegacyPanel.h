#pragma once

#include "platform/DialogPresenter.h"

#include <QString>

// The platform's legacy alert panel: a default, an alternate and an other button (absent ones left
// out; with none at all, the platform's "OK" is the default one), answering 1, 0 and -1. The message
// is shown as it stands: a "%" in it is never a directive.
class LegacyPanel
{
public:
    static constexpr qint64 kDefaultReturn = 1;
    static constexpr qint64 kAlternateReturn = 0;
    static constexpr qint64 kOtherReturn = -1;

    // Every text is a localization key.
    LegacyPanel(const QString& title, const QString& message, const QString& defaultButton,
                const QString& alternateButton = {}, const QString& otherButton = {});

    const platform::DialogRequest& request() const { return _request; }
    // The panel's answer for the button at that index of the request. A panel closed without a
    // button (Escape or a close where it has no Cancel button, its window gone) counts as the
    // alternate button, never as the default one.
    qint64 answerOf(qsizetype buttonIndex) const;

    // Runs the panel application-modal and answers its return code.
    qint64 run() const;

private:
    platform::DialogRequest _request;
    QList<qint64> _returns;
};
