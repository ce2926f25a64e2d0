#pragma once

#include "platform/Replaceable.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace platform {

enum class FilePanelKind
{
    Open,
    Save
};

// Everything an open or save panel is set up with. A null text or an empty list leaves the panel's
// own default.
struct FilePanelRequest
{
    FilePanelKind kind = FilePanelKind::Open;
    QString directory;
    // Extensions without the dot; a save panel adds the first one to a name typed without it.
    QStringList allowedFileTypes;
    QString message;
    // The title of the confirming button.
    QString prompt;
    QString nameFieldLabel;
    // The name a save panel proposes.
    QString nameFieldValue;
    bool canChooseFiles = true;
    bool canChooseDirectories = false;
    bool canCreateDirectories = false;
    bool allowsMultipleSelection = false;
    // Whether the user may show or hide the extension of the saved file.
    bool canSelectHiddenExtension = false;
    // Nothing: the panel's own default.
    std::optional<bool> extensionHidden;
    // The window a sheet attaches to; null for an application-modal panel.
    QWidget* window = nullptr;
};

// How a panel was answered.
struct FilePanelAnswer
{
    // The platform's modal response: 1 when the user confirmed.
    static constexpr qint64 kOK = 1;
    static constexpr qint64 kCancel = 0;

    qint64 returnCode = kCancel;
    // The chosen items, in the panel's order.
    QStringList paths;
    // For a save panel, whether the chosen name is shown without its extension.
    bool extensionHidden = false;
};

// A panel that was answered, as the object handed to the delegate of a sheet.
class FilePanel final : public QObject
{
    Q_OBJECT

public:
    FilePanel(FilePanelRequest request, FilePanelAnswer answer);

    const FilePanelRequest& request() const { return _request; }
    const FilePanelAnswer& answer() const { return _answer; }
    // The last chosen item; null when none was.
    QString path() const;

private:
    FilePanelRequest _request;
    FilePanelAnswer _answer;
};

// Shows open and save panels: modally (the call returns the answer), or as a sheet on request.window,
// answered later on the main thread. A sheet whose window goes away is answered as cancelled.
class FilePanelPresenter : public Replaceable<FilePanelPresenter>
{
public:
    using Completion = std::function<void(const FilePanelAnswer& answer)>;

    virtual ~FilePanelPresenter() = default;
    virtual FilePanelAnswer runModal(const FilePanelRequest& request) = 0;
    virtual void beginSheet(const FilePanelRequest& request, Completion completion) = 0;
};

// The real presenter, on QFileDialog.
class FileDialogPresenter final : public FilePanelPresenter
{
public:
    FilePanelAnswer runModal(const FilePanelRequest& request) override;
    void beginSheet(const FilePanelRequest& request, Completion completion) override;
};

template <> std::unique_ptr<FilePanelPresenter> Replaceable<FilePanelPresenter>::makeDefault();

} // namespace platform
