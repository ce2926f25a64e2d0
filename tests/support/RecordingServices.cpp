#include "support/RecordingServices.h"

qsizetype RecordingDialogPresenter::runModal(const platform::DialogRequest& request)
{
    requests.append(request);
    if (whileShown)
        whileShown();
    return answers.isEmpty() ? 0 : answers.takeFirst();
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
