#include "shell/BVMenuApp.h"

#include "base/TextFormat.h"
#include "platform/Action.h"
#include "platform/Bundle.h"
#include "platform/BundleIcon.h"
#include "platform/DistributedNotifications.h"
#include "platform/MainMenu.h"
#include "platform/RunningApplications.h"
#include "platform/Workspace.h"
#include "shell/ApplicationPaths.h"
#include "shell/BVApplication.h"
#include "shell/SiblingApplications.h"
#include "text/UText.h"

#include <QAction>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>

#include <optional>

namespace {

std::optional<QStringList>& launcherTable()
{
    static std::optional<QStringList> table;
    return table;
}

QStringList readLauncherTable()
{
    QStringList paths;
    for (qint32 position = 0; position < siblings::kLauncherCount; ++position) {
        const siblings::Sibling* row = siblings::atLauncherPosition(position);
        paths.append(row ? BVAdditions::bvApplicationPath(row->key) : QString());
    }
    return paths;
}

// File names reach us precomposed or decomposed depending on the file system that holds them; the
// bundle endings are written decomposed, so the name is brought to that form before comparing.
bool pathEndsWith(const QString& path, const QString& ending)
{
    return path.normalized(QString::NormalizationForm_D).endsWith(ending);
}

QString launcherTitle(const QString& path)
{
    if (pathEndsWith(path, siblings::updateBundleEnding()))
        return QStringLiteral("Télécharger mise a\u0300 jour");
    return QFileInfo(path).completeBaseName();
}

QIcon launcherIcon(const QString& path)
{
    const QIcon icon = platform::bundleIcon(path);
    if (icon.isNull())
        return {};
    constexpr int kSide = 16;
    return QIcon(icon.pixmap(kSide, kSide).scaled(kSide, kSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void addNoteItem(QMenu& menu, const char* titleKey, const char* action, const QKeySequence& shortcut = {})
{
    QAction* item = menu.addAction(UText::localizedString(QString::fromLatin1(titleKey)));
    item->setShortcut(shortcut);
    QObject::connect(item, &QAction::triggered, item, [item, action] {
        if (BVApplication* application = BVApplication::sharedApplication())
            platform::sendAction(application, QString::fromLatin1(action), item);
    });
}

} // namespace

const QStringList& BVMenuApp::getAppArray()
{
    std::optional<QStringList>& table = launcherTable();
    if (!table)
        table = readLauncherTable();
    return *table;
}

void BVMenuApp::forgetAppArray()
{
    launcherTable().reset();
}

QString BVMenuApp::getPath(quint64 number)
{
    const QStringList& table = getAppArray();
    if (number >= quint64(table.size()))
        return {};
    const QString path = table.at(qsizetype(number));
    if (path.isNull() || !QFileInfo::exists(path))
        return {};
    const QString identifier = BVAdditions::bvBundleIdentifierWithPath(path);
    if (identifier.isEmpty() || identifier == platform::Bundle::main().bundleIdentifier())
        return {};
    return path;
}

QString BVMenuApp::isApplicationOpen(const QString& path)
{
    for (const platform::RunningApplication& process : platform::RunningApplications::current().processes()) {
        if (!process.bundlePath.isEmpty() && process.bundlePath == path)
            return BVAdditions::bvBundleIdentifierWithPath(path);
    }
    return {};
}

void BVMenuApp::installMenuHelmar()
{
    auto menu = std::make_unique<QMenu>(QStringLiteral("⎈"));
    for (quint64 number = 0; number < quint64(siblings::kLauncherCount); ++number) {
        const QString path = getPath(number);
        if (path.isNull())
            continue;
        if (pathEndsWith(path, siblings::backupBundleEnding()))
            menu->addSeparator();
        QAction* item = menu->addAction(launcherIcon(path), launcherTitle(path));
        item->setData(number);
        QObject::connect(item, &QAction::triggered, item, [item] { openApp(item); });
    }
    if (menu->actions().isEmpty())
        return;
    platform::MainMenu::shared().appendMenu(std::move(menu));
}

void BVMenuApp::openApp(QObject* sender)
{
    if (const auto* item = qobject_cast<const QAction*>(sender))
        openAppNb(item->data().toULongLong());
}

void BVMenuApp::openAppNb(quint64 number)
{
    const QString path = getPath(number);
    if (path.isNull())
        return;
    const QString runningIdentifier = isApplicationOpen(path);
    if (runningIdentifier.isNull()) {
        writeTransfertCompany();
        platform::Workspace::current().launchApplication(path);
        return;
    }
    clearTransfertCompany();
    platform::Workspace::current().launchApplication(path);
    const BVApplication* application = BVApplication::sharedApplication();
    platform::postDistributedNotification(runningIdentifier + QStringLiteral(".OpenCompanyID"),
                                          text::formatText("%ld", application ? application->companyID() : 0));
}

void BVMenuApp::installMenuNotes()
{
    auto menu = std::make_unique<QMenu>(QStringLiteral("⚑"));
    addNoteItem(*menu, "kNoteAutomatique7", "createNewNoteAuto", QKeySequence(Qt::CTRL | Qt::Key_At));
    menu->addSeparator();
    addNoteItem(*menu, "kNoteAutomatique8", "displayNoteList");
    addNoteItem(*menu, "kNoteAutomatique9", "displayNoteTodayList");
    platform::MainMenu::shared().appendMenu(std::move(menu));
}
