#include "support/RecordingServices.h"

#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

qsizetype RecordingDialogPresenter::runModal(const platform::DialogRequest& request)
{
    requests.append(request);
    if (whileShown)
        whileShown();
    return answers.isEmpty() ? 0 : answers.takeFirst();
}

platform::DialogPresenter::SheetId RecordingDialogPresenter::beginSheet(const platform::DialogRequest& request,
                                                                        Completion completion)
{
    requests.append(request);
    const SheetId sheet = ++_lastSheet;
    _sheets.append({sheet, request.window, std::move(completion)});
    if (request.window) {
        QObject::connect(request.window, &QObject::destroyed, &_context, [this, sheet] {
            if (Completion completion = takeSheet(sheet))
                QTimer::singleShot(0, &_context, [completion] { completion(kNoButton); });
        });
    }
    return sheet;
}

void RecordingDialogPresenter::endSheet(SheetId sheet)
{
    if (const Completion completion = takeSheet(sheet))
        completion(kNoButton);
}

platform::DialogPresenter::Completion RecordingDialogPresenter::takeSheet(SheetId sheet)
{
    for (qsizetype i = 0; i < _sheets.size(); ++i) {
        if (_sheets.at(i).id == sheet)
            return _sheets.takeAt(i).completion;
    }
    return {};
}

bool RecordingDialogPresenter::windowHasSheet(const QWidget* window) const
{
    return window && std::any_of(_sheets.cbegin(), _sheets.cend(),
                                 [window](const Sheet& sheet) { return sheet.window == window; });
}

void RecordingDialogPresenter::answerSheet(qsizetype buttonIndex)
{
    if (_sheets.isEmpty()) {
        ADD_FAILURE() << "no sheet to answer";
        return;
    }
    const Sheet sheet = _sheets.takeFirst();
    if (sheet.completion)
        sheet.completion(buttonIndex);
}

platform::FilePanelAnswer RecordingFilePanelPresenter::runModal(const platform::FilePanelRequest& request)
{
    requests.append(request);
    return answers.isEmpty() ? platform::FilePanelAnswer{} : answers.takeFirst();
}

void RecordingFilePanelPresenter::beginSheet(const platform::FilePanelRequest& request, Completion completion)
{
    requests.append(request);
    const quint64 sheet = ++_lastSheet;
    _sheets.append({sheet, std::move(completion)});
    if (request.window) {
        QObject::connect(request.window, &QObject::destroyed, &_context, [this, sheet] {
            if (Completion completion = takeSheet(sheet))
                QTimer::singleShot(0, &_context, [completion] { completion(platform::FilePanelAnswer{}); });
        });
    }
}

void RecordingFilePanelPresenter::answerSheet(const platform::FilePanelAnswer& answer)
{
    if (_sheets.isEmpty()) {
        ADD_FAILURE() << "no file panel to answer";
        return;
    }
    if (const Completion completion = _sheets.takeFirst().completion)
        completion(answer);
}

platform::FilePanelPresenter::Completion RecordingFilePanelPresenter::takeSheet(quint64 sheet)
{
    for (qsizetype i = 0; i < _sheets.size(); ++i) {
        if (_sheets.at(i).id == sheet)
            return _sheets.takeAt(i).completion;
    }
    return {};
}

bool RecordingWorkspace::openUrl(const QUrl& url)
{
    openedUrls.append(url);
    return true;
}

bool RecordingWorkspace::launchApplication(const QString& bundlePath)
{
    launchedApplications.append(bundlePath);
    return true;
}

bool RecordingWorkspace::showInFileManager(const QString& folder, const QString& item)
{
    shownFolders.append({folder, item});
    return true;
}

platform::ScriptOutcome RecordingScriptEngine::run(const QString& source)
{
    scripts.append(source);
    return outcome;
}
