#include "platform/MainMenu.h"

#include <QMenu>
#include <QMenuBar>

namespace platform {

MainMenu& MainMenu::shared()
{
    static MainMenu menu;
    return menu;
}

void MainMenu::appendMenu(std::unique_ptr<QMenu> menu)
{
    for (const QPointer<QMenuBar>& bar : std::as_const(_bars)) {
        if (bar)
            bar->addMenu(menu.get());
    }
    _menus.push_back(std::move(menu));
}

QList<QMenu*> MainMenu::menus() const
{
    QList<QMenu*> list;
    for (const auto& menu : _menus)
        list.append(menu.get());
    return list;
}

void MainMenu::setHelpMenu(std::unique_ptr<QMenu> menu)
{
    _helpMenu = std::move(menu);
}

void MainMenu::installInto(QMenuBar* bar)
{
    for (const auto& menu : _menus)
        bar->addMenu(menu.get());
    _bars.append(bar);
}

void MainMenu::clear()
{
    _bars.clear();
    _menus.clear();
    _helpMenu.reset();
}

} // namespace platform
