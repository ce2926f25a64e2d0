#include "shell/MainMenuResource.h"

#include "platform/Action.h"
#include "platform/Application.h"
#include "platform/MainMenu.h"
#include "text/UText.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

namespace {

// Sends the action to the delegate with the menu item as sender; a delegate without it ignores it.
void addActionItem(QMenu& menu, const char* titleKey, QObject* delegate, const char* action)
{
    QAction* item = menu.addAction(UText::localizedString(QString::fromLatin1(titleKey)));
    QObject::connect(item, &QAction::triggered, delegate,
                     [delegate, action, item] { platform::sendAction(delegate, QString::fromLatin1(action), item); });
}

std::unique_ptr<QMenu> applicationMenu(QObject* delegate)
{
    auto menu = std::make_unique<QMenu>(QCoreApplication::applicationName());
    addActionItem(*menu, "kMenuSiteWeb", delegate, "website");
    addActionItem(*menu, "kMenuMiseAJour", delegate, "webupdate");
    menu->addSeparator();
    QAction* close = menu->addAction(UText::localizedString(QStringLiteral("kMenuFermer")));
    close->setShortcut(QKeySequence::Close);
    QObject::connect(close, &QAction::triggered, delegate, [] {
        if (QWidget* window = QApplication::activeWindow())
            window->close();
    });
    QAction* quit = menu->addAction(UText::localizedString(QStringLiteral("kMenuQuitter")));
    quit->setShortcut(QKeySequence::Quit);
    quit->setMenuRole(QAction::QuitRole);
    QObject::connect(quit, &QAction::triggered, delegate, [] {
        // Closing the windows first lets each one store what it remembers.
        QApplication::closeAllWindows();
        platform::terminateApplication();
    });
    return menu;
}

std::unique_ptr<QMenu> assistanceMenu(QObject* delegate)
{
    auto menu = std::make_unique<QMenu>(UText::localizedString(QStringLiteral("kMenuAide")));
    addActionItem(*menu, "kMenuAssistance", delegate, "helpOnline2");
    addActionItem(*menu, "kMenuContact", delegate, "email");
    return menu;
}

} // namespace

void loadMainMenu(QObject* delegate)
{
    platform::MainMenu& mainMenu = platform::MainMenu::shared();
    mainMenu.clear();
    mainMenu.appendMenu(applicationMenu(delegate));
    mainMenu.appendMenu(assistanceMenu(delegate));
}
