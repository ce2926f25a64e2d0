#pragma once

#include "platform/Replaceable.h"

#include <QList>
#include <QSize>
#include <QString>

class QWidget;

namespace platform {

// The two families of platform alerts: the alert object answers 1000 + the button's index,
// the legacy panel answers 1, 0, -1 for its default, alternate and other button.
enum class DialogKind { Alert, LegacyPanel };

struct DialogButton
{
    QString title;
    bool destructive = false;
    // Return no longer activates the button.
    bool keyEquivalentCleared = false;
};

struct DialogRequest
{
    DialogKind kind = DialogKind::Alert;
    // The bold message; a null text means it is not set.
    QString messageText;
    QString informativeText;
    // In order, the first being the default one. An empty list gives the platform's single default button.
    QList<DialogButton> buttons;
    // An empty accessory view that widens the dialog; a null size means none.
    QSize accessorySize;
    // The window a sheet attaches to; null for an application-modal dialog.
    QWidget* window = nullptr;
};

// Shows alerts and panels. Runs one modally and answers the index of the button chosen.
class DialogPresenter : public Replaceable<DialogPresenter>
{
public:
    virtual ~DialogPresenter() = default;
    virtual qsizetype runModal(const DialogRequest& request) = 0;
};

// The real presenter, on QMessageBox.
class MessageBoxPresenter final : public DialogPresenter
{
public:
    qsizetype runModal(const DialogRequest& request) override;
};

template <>
std::unique_ptr<DialogPresenter> Replaceable<DialogPresenter>::makeDefault();

} // namespace platform
