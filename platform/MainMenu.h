#pragma once

#include <QList>
#include <QPointer>

#include <memory>
#include <vector>

class QMenu;
class QMenuBar;

namespace platform {

// The application's main menu. On macOS it is the global menu bar; on Linux every main window
// shows it in its own menu bar, so its menus are kept here and installed into each window.
class MainMenu
{
public:
    static MainMenu& shared();

    // Appends a top-level menu to the main menu and to every menu bar it was installed into.
    void appendMenu(std::unique_ptr<QMenu> menu);
    QList<QMenu*> menus() const;

    // The menu the platform treats as the help menu (the system's help search attaches to it).
    void setHelpMenu(std::unique_ptr<QMenu> menu);
    QMenu* helpMenu() const { return _helpMenu.get(); }

    void installInto(QMenuBar* bar);

    // Forgets every menu; used when a test builds a new application object.
    void clear();

private:
    std::vector<std::unique_ptr<QMenu>> _menus;
    std::unique_ptr<QMenu> _helpMenu;
    QList<QPointer<QMenuBar>> _bars;
};

} // namespace platform
