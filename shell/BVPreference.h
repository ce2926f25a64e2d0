#pragma once

#include <QList>
#include <QString>
#include <QVariant>

class QWidget;

namespace platform {
class RadioMatrix;
}

// Remembers the state of interface controls in the application's user defaults, every value as a
// string: a window's listed controls under "BVPref " + the window name, or one control under a key of
// its own, optionally per company.
class BVPreference
{
public:
    BVPreference() = delete;

    // Storing a window of two or more controls without a window name (caller's mistake).
    static constexpr qint64 kErrorSaveWithoutWindowName = 1;
    // Restoring a window without a window name (caller's mistake).
    static constexpr qint64 kErrorRestoreWithoutWindowName = 2;
    // Resetting an empty list of controls (caller's mistake).
    static constexpr qint64 kErrorResetNothing = 3;
    // Reading a control of a kind that cannot be stored; "" stands for its value.
    static constexpr qint64 kErrorReadUnsupportedControl = 4;
    // Giving a value to a control of a kind that cannot be stored; the control is left as it is.
    static constexpr qint64 kErrorWriteUnsupportedControl = 5;

    // The window name is the object name of the window holding the last control.
    static void saveObjects(const QList<QWidget*>& controls);
    static void saveObjects(const QList<QWidget*>& controls, const QString& nibname);
    static void restoreObjects(const QList<QWidget*>& controls);
    static void restoreObjects(const QList<QWidget*>& controls, const QString& nibname);
    static void resetObjects(const QList<QWidget*>& controls);

    static void saveObject(QWidget* control, const QString& key);
    static void restoreObject(QWidget* control, const QString& key);
    static void saveObjectCompanyKey(QWidget* control, const QString& companyKey);
    static void restoreObjectCompanyKey(QWidget* control, const QString& companyKey);

    static QString getObjectSetting(QWidget* control);
    // An invalid value stands for no value: the control takes its default.
    static void setObjectSetting(QWidget* control, const QVariant& value);

    static qint64 getMatrixValue(const platform::RadioMatrix* matrix);
    static void setMatrix(platform::RadioMatrix* matrix, qint64 value);

    // A matrix with this tag selects its second row when nothing is stored for it.
    static constexpr qint64 kSecondRowByDefaultTag = 22222;
};
