#pragma once

#include "platform/DialogPresenter.h"

#include <QList>

#include <memory>

class QAbstractButton;
class QMessageBox;

namespace platform {

// Marks the message boxes shown as sheets, so that a window can tell whether it shows one.
inline constexpr const char* kSheetProperty = "odoviaSheet";

// A QMessageBox laid out from a dialog request: buttons with their roles, the accessory, the text box.
class MessageBoxBuilder
{
public:
    MessageBoxBuilder(const DialogRequest& request, QWidget* parent);
    ~MessageBoxBuilder();

    QMessageBox* box() const { return _box; }
    // The request's index of the button that closed the box; -1 when it closed otherwise.
    qsizetype indexOfClickedButton() const;
    // Hands the box over to Qt's ownership (it deletes itself later).
    void release() { _owned = false; }

private:
    void addButtons(const QList<DialogButton>& buttons);
    void addAccessory(QWidget* accessory);

    QMessageBox* _box;
    QList<QAbstractButton*> _buttons;
    bool _owned = true;
};

} // namespace platform
