#pragma once

#include "base/Console.h"
#include "base/DisplayError.h"
#include "platform/Application.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// The application delegate shared by every application of the product family: life cycle, console
// lines, numbered errors, the standard menu actions, and hooks that larger applications override.
class BVApplicationSmall : public QObject, public platform::ApplicationDelegate
{
    Q_OBJECT

public:
    BVApplicationSmall();
    ~BVApplicationSmall() override;

    // Set once, when the first application object is made, from the maker's developer marker.
    static bool developerFlag();

    // Life cycle.
    void applicationWillFinishLaunching() override;
    void applicationDidFinishLaunching() override;
    void applicationWillTerminate() override;
    virtual void openApplication();

    // Menu actions.
    Q_INVOKABLE void website(QObject* sender);
    Q_INVOKABLE void webupdate(QObject* sender);
    Q_INVOKABLE void email(QObject* sender);
    Q_INVOKABLE virtual void helpApp(QObject* sender);
    Q_INVOKABLE virtual void help(QObject* sender);

    // Accessors and hooks.
    virtual qint64 companyID() const;
    virtual QVariantMap companySettings() const;
    qint64 appID() const { return _appID; }
    virtual qint64 userID() const;
    virtual void setCabinet(bool cabinet);
    bool isServer() const { return _isServer; }
    qint32 macOSVersion() const { return _macOSVersion; }
    // Writes the parts asked for: any of the three may be null.
    void macOSVersion1(qint32* version1, qint32* version2, qint32* version3) const;
    QString macOSVersionString() const { return _macOSVersionString; }
    QString appVersion() const { return _appVersion; }
    QString appName() const { return _appName; }
    QString correctDecimal() const { return _correctDecimal; }
    QString wrongDecimal() const { return _wrongDecimal; }
    virtual QString companyTable();
    static QString companyTableWith(const QString& table);
    // The company database of the larger applications; this program has none.
    virtual QObject* database();
    static QVariant executeSelect(const QString& statement, qint64 error);
    static void sendNotifPostgreSQL(QObject* notification, QObject* sender);
    static void sendNotifUpdateTable(QObject* notification, QObject* sender);

    // Reporting.
    template <typename... Arguments> static void logConsole(const QString& format, const Arguments&... arguments)
    {
        ::logConsole(format, arguments...);
    }
    static void displayError(qint64 number);
    // Makes every numbered error, from any folder, show the French dialog and log the call stack;
    // done when the application object is made.
    static void installErrorReport();
    void displayBrenvikMessage(const QString& message);
    void _dumpStartingAppNameAndVersionInConsole();
    void _dumpStoppingAppNameAndVersionInConsole();

protected:
    bool _createMenuApp = false;
    qint32 _macOSVersion = 0;
    qint32 _macOSExact1 = 0;
    qint32 _macOSExact2 = 0;
    qint32 _macOSExact3 = 0;
    QString _macOSVersionString;
    QString _correctDecimal;
    QString _wrongDecimal;
    bool _isServer = true;
    bool _checkForceQuit = true;
    qint64 _appID = 0;
    QString _appVersion;
    QString _appName;

private:
    bool refuseOldMacOS();
    void workOutDecimalSeparators();
};
