#pragma once

#include <QString>

// The product family's standard dialogs. Titles, messages and button texts are localization keys.
class UDialog
{
public:
    UDialog() = delete;

    // A modal message with the single button "kBoutonOK". A null title leaves the message text unset;
    // an empty message shows a single space. Callable from any thread: off the main thread the dialog
    // runs on the main thread and the caller waits until it is answered.
    static void displayOKTitle(const QString& title, const QString& message);
};
