#include "support/Isolation.h"

#include "base/Console.h"
#include "base/DisplayError.h"
#include "dates/CalendarContext.h"
#include "platform/Application.h"
#include "platform/Bundle.h"
#include "platform/MainMenu.h"
#include "shell/BVApplicationSmall.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QWidget>

namespace {

const char* const kIsolatedVariables[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                                          "XDG_STATE_HOME"};

} // namespace

void IsolatedTest::SetUp()
{
    ASSERT_TRUE(_home.isValid());
    const QString folders[] = {home(), home() + "/.config", home() + "/.local/share", home() + "/.cache",
                               home() + "/.local/state"};
    for (int i = 0; i < 5; ++i) {
        _savedEnvironment[i] = qgetenv(kIsolatedVariables[i]);
        QDir().mkpath(folders[i]);
        qputenv(kIsolatedVariables[i], folders[i].toUtf8());
    }

    auto presenter = std::make_unique<RecordingDialogPresenter>();
    dialogs = presenter.get();
    platform::DialogPresenter::replace(std::move(presenter));
    auto panels = std::make_unique<RecordingFilePanelPresenter>();
    filePanels = panels.get();
    platform::FilePanelPresenter::replace(std::move(panels));
    auto recordingWorkspace = std::make_unique<RecordingWorkspace>();
    workspace = recordingWorkspace.get();
    platform::Workspace::replace(std::move(recordingWorkspace));
    auto recordingScripts = std::make_unique<RecordingScriptEngine>();
    scripts = recordingScripts.get();
    platform::ScriptEngine::replace(std::move(recordingScripts));
    auto facts = std::make_unique<FakeSystemFacts>();
    facts->version = {15, 1, 0};
    facts->dataVolume = home() + "/System/Volumes/Data";
    facts->applications = {home() + "/Applications"};
    facts->sharedTemporary = home() + "/tmp";
    QDir().mkpath(facts->dataVolume);
    system = facts.get();
    platform::SystemFacts::replace(std::move(facts));

    console::setSink([this](const QString& text) { console.append(text); });
    // As the application object does when it is made, so that every folder's errors show their dialog.
    BVApplicationSmall::installErrorReport();
    platform::setTerminationHandler([this] { ++terminationRequests; });
}

void IsolatedTest::TearDown()
{
    // An unanswered sheet would keep the dialog object carrying it alive for ever.
    EXPECT_EQ(dialogs->pendingSheets(), 0) << "a sheet was left unanswered";
    EXPECT_EQ(filePanels->pendingSheets(), 0) << "a file panel was left unanswered";
    // No window outlives its test: a calculator window goes with its controller once it is closed.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            window->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    platform::setTerminationHandler(nullptr);
    console::setSink(nullptr);
    errorDisplay::install(nullptr);
    platform::DialogPresenter::replace(nullptr);
    platform::FilePanelPresenter::replace(nullptr);
    platform::Workspace::replace(nullptr);
    platform::ScriptEngine::replace(nullptr);
    platform::SystemFacts::replace(nullptr);
    platform::Bundle::setMainBundlePath(QString());
    platform::MainMenu::shared().clear();
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    dates::setDefaultTimeZone(std::nullopt);
    dates::setCurrentCalendar(std::nullopt);
    for (int i = 0; i < 5; ++i)
        qputenv(kIsolatedVariables[i], _savedEnvironment[i]);
}
