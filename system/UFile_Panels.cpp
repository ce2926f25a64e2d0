/*
 * Shows open and save file panels through platform::FilePanelPresenter, either modally, returning
 * the chosen path, or as sheets whose answer reaches a handler later. Two helpers build the base
 * requests, and modal calls reduce an answer to a path through chosenPath. The text-saving sheet
 * ends in writeFileAfterSheet, which writes through writeText and then marks the file through
 * setExtensionHidden and setAttributes.
 */
#include "system/FileAttributeKeys.h"
#include "system/UFile.h"

#include "base/DisplayError.h"
#include "platform/FilePanelPresenter.h"
#include "platform/UserDefaults.h"
#include "text/UText.h"

#include <QPointer>

namespace {

// The sheet's end handler was given no panel, or no text to write: a caller's mistake.
constexpr qint64 kErrorNothingToWriteAfterSheet = 527;

// Present (whatever its value): save panels keep their own default for the extension. Absent: they
// start with it hidden.
const QString kDisplayExtensionKey = QStringLiteral("DisplayExtensionForSavedFiles");

platform::FilePanelRequest openPanel(const QString& folder, const QStringList& extensions, const QString& windowTitle,
                                     const QString& buttonTitle)
{
    // Only the folder, allowed types, message and button title are set; every other field keeps
    // the request's default.
    platform::FilePanelRequest request;
    request.directory = folder;
    request.allowedFileTypes = extensions;
    request.message = windowTitle;
    request.prompt = buttonTitle;
    return request;
}

platform::FilePanelRequest savePanel(const QString& name, const QString& folder, const QString& extension)
{
    platform::FilePanelRequest request;
    request.kind = platform::FilePanelKind::Save;
    request.canCreateDirectories = true;
    // Types are restricted only when an extension is given.
    if (!extension.isEmpty())
        request.allowedFileTypes = QStringList{extension};
    request.canSelectHiddenExtension = true;
    if (!platform::userDefaults()->contains(kDisplayExtensionKey))
        request.extensionHidden = true;
    request.nameFieldValue = name;
    request.directory = folder;
    return request;
}

QString chosenPath(const platform::FilePanelAnswer& answer)
{
    // A cancel, or an answer with no path, gives a null QString; with several paths the last is
    // taken.
    if (answer.returnCode != platform::FilePanelAnswer::kOK || answer.paths.isEmpty())
        return {};
    return answer.paths.last();
}

} // namespace

QString UFile::askOpenFileModal(const QString& folder, const QStringList& extensions, const QString& windowTitle,
                                const QString& buttonTitle, bool chooseFolder)
{
    platform::FilePanelRequest request = openPanel(folder, extensions, windowTitle, buttonTitle);
    // Choosing a folder turns file choice off and lets the user create a new folder.
    if (chooseFolder) {
        request.canCreateDirectories = true;
        request.canChooseDirectories = true;
        request.canChooseFiles = false;
    }
    return chosenPath(platform::FilePanelPresenter::current().runModal(request));
}

std::optional<QStringList> UFile::askOpenMultipleFileModal(const QString& folder, const QStringList& extensions,
                                                           const QString& windowTitle, const QString& buttonTitle)
{
    platform::FilePanelRequest request = openPanel(folder, extensions, windowTitle, buttonTitle);
    request.allowsMultipleSelection = true;
    const platform::FilePanelAnswer answer = platform::FilePanelPresenter::current().runModal(request);
    // A cancel gives nullopt, unlike an OK with nothing selected, which gives an empty list.
    if (answer.returnCode != platform::FilePanelAnswer::kOK)
        return std::nullopt;
    return answer.paths;
}

QString UFile::askDirectoryWithWindowTitle(const QString& windowTitle, const QString& buttonTitle)
{
    platform::FilePanelRequest request = openPanel(QString(), {}, windowTitle, buttonTitle);
    request.canChooseDirectories = true;
    request.canChooseFiles = false;
    return chosenPath(platform::FilePanelPresenter::current().runModal(request));
}

QString UFile::askSaveFileModal(const QString& name, const QString& folder, const QString& extension,
                                const QString& windowTitle, const QString& buttonTitle)
{
    // The default label for the name field is supplied here.
    return askSaveFileModal(name, folder, extension, windowTitle, QStringLiteral("Enregistrer sous :"), buttonTitle);
}

QString UFile::askSaveFileModal(const QString& name, const QString& folder, const QString& extension,
                                const QString& windowTitle, const QString& nameFieldLabel, const QString& buttonTitle)
{
    platform::FilePanelRequest request = savePanel(name, folder, extension);
    request.message = windowTitle;
    request.nameFieldLabel = nameFieldLabel;
    request.prompt = buttonTitle;
    return chosenPath(platform::FilePanelPresenter::current().runModal(request));
}

void UFile::askSaveFileSheet(const QString& name, const QString& folder, const QString& extension, QObject* delegate,
                             const QString& selector, QWidget* parentWindow)
{
    platform::FilePanelRequest request = savePanel(name, folder, extension);
    request.window = parentWindow;
    // The method name is kept as Latin-1 bytes, the form QMetaObject::invokeMethod takes.
    const QByteArray method = selector.toLatin1();
    platform::FilePanelPresenter::current().beginSheet(
        request, [request, target = QPointer<QObject>(delegate), method](const platform::FilePanelAnswer& answer) {
            if (!target || method.isEmpty())
                return;
            // The panel lives only for this call, so the delegate must not keep its address; it
            // receives the panel and the return code as a qint64.
            platform::FilePanel panel(request, answer);
            QMetaObject::invokeMethod(target, method.constData(), Qt::DirectConnection, Q_ARG(QObject*, &panel),
                                      Q_ARG(qint64, answer.returnCode));
        });
}

void UFile::askSaveFileSheet(const QString& name, const QString& folder, const QString& extension,
                             const QString& fileContent, QWidget* parentWindow)
{
    // Empty content opens no sheet at all.
    if (fileContent.isEmpty())
        return;
    platform::FilePanelRequest request = savePanel(name, folder, extension);
    request.window = parentWindow;
    platform::FilePanelPresenter::current().beginSheet(request,
                                                       [request, fileContent](const platform::FilePanelAnswer& answer) {
                                                           platform::FilePanel panel(request, answer);
                                                           writeFileAfterSheet(&panel, answer.returnCode, fileContent);
                                                       });
}

void UFile::writeFileAfterSheet(QObject* panel, qint64 returnCode, const QVariant& contextInfo)
{
    const auto* answered = qobject_cast<const platform::FilePanel*>(panel);
    // Fails unless the panel is a platform::FilePanel and the context a non-null string; such a
    // call shows the error and writes nothing.
    if (!answered || contextInfo.typeId() != QMetaType::QString || contextInfo.toString().isNull()) {
        displayError(kErrorNothingToWriteAfterSheet);
        return;
    }
    // Only an OK with a non-empty path writes; a cancel is silent.
    if (returnCode == platform::FilePanelAnswer::kOK && !answered->path().isEmpty())
        writeText(contextInfo.toString(), answered->path());
}

bool UFile::writeText(const QString& text, const QString& file)
{
    if (!UText::writeFile(file, text))
        return false;
    // The marking's result is not checked: once the text is written, true is returned.
    setExtensionHidden(file, true);
    return true;
}

void UFile::setExtensionHidden(const QString& path, bool isText)
{
    // The extension is always marked hidden; text files also get the text creator and type codes,
    // and setAttributes's result is ignored.
    QVariantMap attributes{{fileAttributes::kExtensionHidden, true}};
    if (isText) {
        attributes.insert(fileAttributes::kCreatorCode, fileAttributes::kTextCreatorCode);
        attributes.insert(fileAttributes::kTypeCode, fileAttributes::kTextTypeCode);
    }
    setAttributes(attributes, path);
}
