#pragma once

#include "calculator/BaremeEngine.h"

#include <QObject>
#include <QString>

#include <memory>

class BVNbFormatter;
class QLineEdit;
class QMainWindow;
class QWidget;

namespace Ui {
class WMain;
}

// The controller of the calculator window: the user picks the scale, the vehicle, the power unit and
// the fuel, types the power and the yearly distance, and reads the deductible amount at every keystroke.
// It owns itself: made by the application delegate, it goes when its window closes.
class WMain : public QObject, public BaremeEngine
{
    Q_OBJECT

public:
    WMain();
    ~WMain() override;

    // The window, loaded from its form on first request.
    Q_INVOKABLE QWidget* window();

    // Text-field delegate and window delegate.
    void controlTextDidChange();
    void windowWillClose();

    // Actions of the form.
    Q_INVOKABLE void updateBaremeType(QObject* sender);
    Q_INVOKABLE void updateUnite(QObject* sender);
    Q_INVOKABLE void updatePuissanceUnit(QObject* sender);
    Q_INVOKABLE void updateVehiculeElectrique(QObject* sender);
    Q_INVOKABLE void website(QObject* sender);

    // The amount in whole euros, or -1 when the input is invalid (the message line then says why).
    qint64 calculate();

    // The controls whose choices the window remembers, in their stored order.
    QList<QWidget*> settingObjects() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void windowDidLoad();
    void connectControls();
    void lockCCPuissanceUnit(qint32 value);
    void lockCVPuissanceUnit(qint32 value);
    // Shows and enables the field of the forced unit (set to the value unless it is -1), hides the other,
    // and selects the unit in the disabled unit pop-up.
    void lockPuissanceUnit(QLineEdit* forced, QLineEdit* other, int unite, qint32 value);
    void unlockPuissanceUnit();
    void setCarburantShown(bool shown);
    void updateResult();
    // The distance and power fields, which read numbers through the formatter.
    QList<QLineEdit*> numberFields() const;
    qint64 integerValueOf(const QLineEdit* field) const;
    void displayMessage(const QString& message, bool isError);

    std::unique_ptr<Ui::WMain> _ui;
    std::unique_ptr<QMainWindow> _window;
    // Reads the distance and power fields, and shows their numbers when their editing ends.
    BVNbFormatter* _nbFormatter = nullptr;
    QString erreurMessage;
};
