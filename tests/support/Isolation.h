#pragma once

#include "support/RecordingServices.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The base of every test: its own temporary home and XDG folders, a recording dialog presenter, file-panel
// presenter, workspace and script engine, a fake system (macOS 15.1 by default, folders inside the temporary home), a
// captured console, and termination requests recorded instead of ending the event loop.
class IsolatedTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    QString home() const { return _home.path(); }

    QTemporaryDir _home;
    RecordingDialogPresenter* dialogs = nullptr;
    RecordingFilePanelPresenter* filePanels = nullptr;
    RecordingWorkspace* workspace = nullptr;
    RecordingScriptEngine* scripts = nullptr;
    FakeSystemFacts* system = nullptr;
    QStringList console;
    int terminationRequests = 0;

private:
    QByteArray _savedEnvironment[5];
};
