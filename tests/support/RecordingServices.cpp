#include "support/RecordingServices.h"

#include <gtest/gtest.h>

#include <algorithm>

qsizetype RecordingDialogPresenter::runModal(const platform::DialogRequest& request)
{
    requests.append(request);
    if (whileShown)
        whileShown();
    return answers.isEmpty() ? 0 : answers.takeFirst();
}

void RecordingDialogPresenter::beginSheet(const platform::DialogRequest& request, Completion completion)
{
    requests.append(request);
    _sheets.append({request.window, std::move(completion)});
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
