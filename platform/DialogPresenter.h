#pragma once

#include "platform/Replaceable.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace platform {

// The two families of platform alerts: the alert object answers 1000 + the button's index,
// the legacy panel answers 1, 0, -1 for its default, alternate and other button.
enum class DialogKind
{
    Alert,
    LegacyPanel
};

struct DialogButton
{
    QString title;
    bool destructive = false;
    // Return no longer activates the button.
    bool keyEquivalentCleared = false;
    // Escape, and a close of the dialog, choose it: the button titled Cancel. Without one, Escape and a
    // close choose the only button of a one-button dialog, and close any other without a button.
    bool cancels = false;
};

// A long text shown in a scrolling box under the message, with at most one passage coloured.
struct ScrollingText
{
    struct Passage
    {
        qsizetype start = 0;
        qsizetype length = 0;
        QColor color;
    };
    struct ParagraphStyle
    {
        qsizetype start = 0;
        qsizetype length = 0;
        QList<qreal> tabStops;
        qreal headIndent = 0;
    };

    QString text;
    QRectF frame;
    std::optional<Passage> colouredPassage;
    QList<ParagraphStyle> paragraphStyles;
};

struct DialogRequest
{
    DialogKind kind = DialogKind::Alert;
    // The bold message; a null text means it is not set.
    QString messageText;
    QString informativeText;
    // In order, the first being the default one. An empty list gives the platform's single default button.
    QList<DialogButton> buttons;
    // An empty accessory view that widens the dialog; an invalid size means none.
    QSize accessorySize;
    std::optional<ScrollingText> scrollingText;
    // The window a sheet attaches to; null for an application-modal dialog.
    QWidget* window = nullptr;
};

// Shows alerts and panels: modally (the call returns the index of the button chosen), or as a sheet
// attached to a window, answered later through a completion with that index.
class DialogPresenter : public Replaceable<DialogPresenter>
{
public:
    using Completion = std::function<void(qsizetype buttonIndex)>;
    using SheetId = quint64;

    // The index answered for a dialog closed without a button.
    static constexpr qsizetype kNoButton = -1;

    virtual ~DialogPresenter() = default;
    virtual qsizetype runModal(const DialogRequest& request) = 0;
    // A sheet on request.window (window-modal), or, without a window, an application-modal dialog
    // that does not block the caller. A sheet whose window goes away goes with it and is answered
    // once, as closed without a button, at the next turn of the event loop: the window's owner may
    // be half destroyed at that moment.
    virtual SheetId beginSheet(const DialogRequest& request, Completion completion) = 0;
    // Closes the sheet if it is still shown, answering it at once as closed without a button.
    virtual void endSheet(SheetId sheet) = 0;
    virtual bool windowHasSheet(const QWidget* window) const = 0;
    // Sounds the system's alert, the warning that goes without a dialog.
    virtual void beep() = 0;
};

// The real presenter, on QMessageBox.
class MessageBoxPresenter final : public DialogPresenter
{
public:
    qsizetype runModal(const DialogRequest& request) override;
    SheetId beginSheet(const DialogRequest& request, Completion completion) override;
    void endSheet(SheetId sheet) override;
    bool windowHasSheet(const QWidget* window) const override;
    void beep() override;

private:
    SheetId _lastSheet = 0;
};

template <> std::unique_ptr<DialogPresenter> Replaceable<DialogPresenter>::makeDefault();

} // namespace platform
