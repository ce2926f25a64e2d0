#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>

class QObject;

// Settings shared by every application of the family that runs for one user, the launcher menu that
// opens the siblings, and the installation checks.
class BVMenuApp
{
public:
    BVMenuApp() = delete;

    // The general preference file could not be written: its folder, or the file itself, is not writable.
    // The caller's changes are lost; the file keeps its former contents.
    static constexpr qint64 kErrorPreferenceNotWritable = 16059;
    // readIcon was not given somewhere to put the user or the password: a caller's mistake.
    static constexpr qint64 kErrorLoginWithoutOutput = 899;

    // ---- The general preference file ----

    // The configuration folder's "com.brenvik.General.plist" (~/Library/Preferences on macOS).
    static QString generalPrefPath();
    // The file's root dictionary; empty when there is no file. An unparsable or unreadable file is
    // reported by an alert that ends the application, and reads as empty meanwhile.
    static QVariantMap readGeneralPref();
    static QVariantMap readPreferenceFile(const QString& path);
    // Replaces the file, owner-only, with the dictionary as an XML property list.
    static void writeGeneralPref(const QVariantMap& dictionary);

    // For these three flags only the presence of the key counts, never its value.
    static bool startPostgresLogin();
    static void setStartPostgresLogin(bool start);
    static bool networkMode();
    static void setNetworkMode(bool on);
    static bool slowInternetConnection();
    static bool useSocket();
    // Turns local sockets off when no file can be written in the shared temporary folder.
    static void updateSocket();

    // The company handed to the next sibling application that starts: valid for 10 minutes.
    static qint64 readTransfertCompany();
    static void writeTransfertCompany();
    static void clearTransfertCompany();
    // Asks the accounting application to refresh its entries of the current company.
    static void refreshBrenvikCompta();

    // ---- The saved login ----

    // Fills the saved user name, password and Touch ID flag (invalid when there is none), moving a login
    // kept in the application's own user defaults by earlier versions into the file first.
    static void readIcon(QString* user, QString* password, QVariant* touchID);
    // Saves the login; a null user or password counts as "", an invalid flag keeps the saved one.
    static void saveIcon(const QString& user, const QString& password, const QVariant& touchID);
    // The password's scrambled form, and back; "" when the unscrambled text is not Mac OS Roman.
    static QString openFile(const QString& text);
    static QString closeFile(const QString& text);

    // ---- The launcher menu: the sibling applications, opened with the current company ----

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

    // ---- Installation checks ----

    // Whether the application may go on: it runs from the path its resources name, or the user chose
    // to continue; after asking the application to quit, false.
    static bool checkAppPath();
    // The "&a<number>=<code>" pairs of the installed applications of the online help's list.
    static QString versionsForOnlineHelp();
    // Appends the pair of the application at the path when its version reads as three parts.
    static void versionForApp(qint64 number, const QString& path, QString& url);

private:
    // writeGeneralPref, answering whether the file was written.
    static bool storeGeneralPref(const QVariantMap& dictionary);
    // Reads the file, lets the change work on its dictionary and writes it back when the change answers
    // YES; answers whether the file was written. A file that could not be read is left alone: the
    // application is ending on its alert, and a write would put the change in place of contents never read.
    static bool updateGeneralPref(const std::function<bool(QVariantMap&)>& change);
    static bool storeLogin(const QString& user, const QString& password, const QVariant& touchID);
};
