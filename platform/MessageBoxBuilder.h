#pragma once

#include "platform/DialogPresenter.h"

#include <QList>
#include <QPointer>

class QAbstractButton;
class QMessageBox;

namespace platform {

// Marks the message boxes shown as sheets, so that a window can tell whether it shows one.
inline constexpr const char* kSheetProperty = "odoviaSheet";

// A QMessageBox laid out from a dialog request: buttons with their roles, in the request's order from
// the right, Escape and a close choosing the cancelling button, the accessory, the text box.
class MessageBoxBuilder
{
public:
    MessageBoxBuilder(const DialogRequest& request, QWidget* parent);
    ~MessageBoxBuilder();

    // Null once the box has gone with its parent window.
    QMessageBox* box() const { return _box; }
    // The request's index of the button that closed the box; -1 when it closed otherwise.
    qsizetype indexOfClickedButton() const;
    // Hands the box over to Qt's ownership (it deletes itself later).
    void release() { _owned = false; }

private:
    void addButtons(const QList<DialogButton>& buttons);
    void layOutButtonsFromTheRight();
    void addAccessory(QWidget* accessory);

    QPointer<QMessageBox> _box;
    QList<QAbstractButton*> _buttons;
    bool _owned = true;
};

} // namespace platform
