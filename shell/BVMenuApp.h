#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>

// Settings shared by every application of the family that runs for one user.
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

private:
    // writeGeneralPref, answering whether the file was written.
    static bool storeGeneralPref(const QVariantMap& dictionary);
    // Reads the file, lets the change work on its dictionary and writes it back when the change answers
    // YES; answers whether the file was written. A file that could not be read is left alone: the
    // application is ending on its alert, and a write would put the change in place of contents never read.
    static bool updateGeneralPref(const std::function<bool(QVariantMap&)>& change);
    static bool storeLogin(const QString& user, const QString& password, const QVariant& touchID);
};
