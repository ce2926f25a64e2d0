#include "platform/FilePanelPresenter.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QPointer>
#include <QTimer>

#include <utility>

namespace platform {
namespace {

QString withoutExtension(const QString& name, const QString& extension)
{
    const QString suffix = QLatin1Char('.') + extension;
    return name.endsWith(suffix, Qt::CaseInsensitive) ? name.chopped(suffix.size()) : name;
}

// The dialog is made for one answer and deletes itself once it has given it.
QFileDialog* makeDialog(const FilePanelRequest& request)
{
    auto* dialog = new QFileDialog(request.window);
    if (!request.message.isNull())
        dialog->setWindowTitle(request.message);
    if (!request.directory.isNull())
        dialog->setDirectory(request.directory);
    if (!request.allowedFileTypes.isEmpty()) {
        QStringList patterns;
        for (const QString& type : request.allowedFileTypes)
            patterns.append(QStringLiteral("*.") + type);
        dialog->setNameFilter(patterns.join(QLatin1Char(' ')));
    }
    if (!request.prompt.isNull())
        dialog->setLabelText(QFileDialog::Accept, request.prompt);
    if (!request.nameFieldLabel.isNull())
        dialog->setLabelText(QFileDialog::FileName, request.nameFieldLabel);
    dialog->setOption(QFileDialog::ReadOnly, !request.canCreateDirectories);

    if (request.kind == FilePanelKind::Save) {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        const QString extension = request.allowedFileTypes.value(0);
        if (!extension.isEmpty())
            dialog->setDefaultSuffix(extension);
        // The desktop's dialog has no switch for it: a hidden extension is left out of the proposed name,
        // and the default suffix puts it back on the saved file.
        if (!request.nameFieldValue.isNull())
            dialog->selectFile(request.extensionHidden.value_or(false) && !extension.isEmpty()
                                   ? withoutExtension(request.nameFieldValue, extension)
                                   : request.nameFieldValue);
    } else if (request.canChooseDirectories && !request.canChooseFiles) {
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly, true);
    } else {
        dialog->setFileMode(request.allowsMultipleSelection ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    }
    return dialog;
}

FilePanelAnswer answerOf(const QFileDialog& dialog, const FilePanelRequest& request)
{
    FilePanelAnswer answer;
    answer.extensionHidden = request.extensionHidden.value_or(false);
    if (dialog.result() != QDialog::Accepted)
        return answer;
    answer.returnCode = FilePanelAnswer::kOK;
    answer.paths = dialog.selectedFiles();
    return answer;
}

// A sheet's completion, a child of its dialog, answered once: when the dialog finishes, or, when the
// dialog goes with its window unanswered, as cancelled at the next turn of the event loop.
class SheetCompletion final : public QObject
{
public:
    SheetCompletion(QFileDialog* dialog, FilePanelPresenter::Completion completion)
        : QObject(dialog), _completion(std::move(completion))
    {
    }

    ~SheetCompletion() override
    {
        if (_completion)
            QTimer::singleShot(0, QCoreApplication::instance(),
                               [completion = std::move(_completion)] { completion(FilePanelAnswer{}); });
    }

    void answer(const FilePanelAnswer& answer)
    {
        if (const FilePanelPresenter::Completion completion = std::exchange(_completion, nullptr))
            completion(answer);
    }

private:
    FilePanelPresenter::Completion _completion;
};

} // namespace

template <> std::unique_ptr<FilePanelPresenter> Replaceable<FilePanelPresenter>::makeDefault()
{
    return std::make_unique<FileDialogPresenter>();
}

FilePanel::FilePanel(FilePanelRequest request, FilePanelAnswer answer)
    : _request(std::move(request)), _answer(std::move(answer))
{
}

QString FilePanel::path() const
{
    return _answer.paths.isEmpty() ? QString() : _answer.paths.last();
}

FilePanelAnswer FileDialogPresenter::runModal(const FilePanelRequest& request)
{
    // The window may go while the dialog runs, and the dialog with it.
    QPointer<QFileDialog> dialog = makeDialog(request);
    dialog->exec();
    if (!dialog)
        return {};
    const FilePanelAnswer answer = answerOf(*dialog, request);
    delete dialog;
    return answer;
}

void FileDialogPresenter::beginSheet(const FilePanelRequest& request, Completion completion)
{
    QFileDialog* dialog = makeDialog(request);
    dialog->setWindowModality(request.window ? Qt::WindowModal : Qt::ApplicationModal);
    auto* completes = new SheetCompletion(dialog, std::move(completion));
    QObject::connect(dialog, &QFileDialog::finished, completes, [dialog, completes, request] {
        dialog->deleteLater();
        completes->answer(answerOf(*dialog, request));
    });
    dialog->open();
}

} // namespace platform
