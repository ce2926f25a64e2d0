#pragma once

#include <QString>
#include <QStringList>

class QObject;

// Class operations shared by the applications of the family.
class BVMenuApp
{
public:
    BVMenuApp() = delete;

    // --- Launcher menu: the sibling applications, opened with the current company ---

    // The path of each launcher row found installed when first asked (null where none was), kept for
    // the rest of the process.
    static const QStringList& getAppArray();
    // The row's path when it can be launched from here: still installed, a bundle with an identifier,
    // and not the running application itself; null otherwise or outside the launcher.
    static QString getPath(quint64 number);
    // The bundle identifier of the running application launched from exactly that bundle path; null
    // when none runs from there.
    static QString isApplicationOpen(const QString& path);
    // Appends the launcher menu "⎈" to the main menu; nothing when no sibling is installed.
    static void installMenuHelmar();
    // The menu item's application number is its data.
    static void openApp(QObject* sender);
    // Launches the sibling with the company handed over, or brings its running copy forward and tells
    // it the company to open.
    static void openAppNb(quint64 number);
    // Appends the notes menu "⚑", whose items the shared application object answers.
    static void installMenuNotes();
    // A test's new application object reads the installed siblings afresh.
    static void forgetAppArray();

    // --- Installation checks ---

    // Whether the application may go on: it runs from the path its resources name, or the user chose
    // to continue; after asking the application to quit, false.
    static bool checkAppPath();
    // The "&a<number>=<code>" pairs of the installed applications of the online help's list.
    static QString versionsForOnlineHelp();
    // Appends the pair of the application at the path when its version reads as three parts.
    static void versionForApp(qint64 number, const QString& path, QString& url);
};
