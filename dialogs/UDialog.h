#pragma once

#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QString>

class QWidget;

// The product family's standard dialogs: modal messages and questions, sheets whose answer reaches the
// window's controller as an action, and a dialog showing a long text in a scrolling box. Titles,
// messages and button texts are localization keys.
//
// A "window" argument is a window controller: an object that answers the invokable `QWidget* window()`.
// Actions are method names invoked on the receiver with the sender (a QObject*) as their argument; an
// empty name means none.
class UDialog : public QObject
{
    Q_OBJECT

public:
    // A sheet with a third button but no second one: a caller's mistake; nothing is shown.
    static constexpr qint64 kErrorThirdButtonWithoutSecond = 16436;
    // A sheet with a second button but no first one: a caller's mistake; nothing is shown.
    static constexpr qint64 kErrorSecondButtonWithoutFirst = 16437;
    // The size given on where a caller asks for a large sheet without a size.
    static constexpr QSizeF kLargeWindowSize{445, 170};

    // Modal messages. The first two may be called from any thread: off the main thread the dialog
    // runs on the main thread and the caller waits until it is answered.
    static void displayOKTitle(const QString& title, const QString& message);
    static void displayQuitTitle(const QString& title, const QString& message);
    static void displayOKTitle(const QString& title, const QString& message, qreal width);
    static void displayOKTitle(const QString& title, const QString& message, QSizeF windowSize);
    static void displayButton(const QString& button, const QString& title, const QString& message, QSizeF windowSize);
    static void displayOKWithTextViewScrollable(const QString& title, const QString& message, const QString& greenTxt,
                                                const QString& redTxt);

    // Modal questions.
    static bool displayYesNoTitle(const QString& title, const QString& message);
    static bool displayButton1(const QString& button1, const QString& button2, const QString& title,
                               const QString& message, QSizeF windowSize);
    static bool displayYesNoTitle(const QString& title, const QString& message, QSizeF windowSize);
    static bool displayNoYesTitle(const QString& title, const QString& message, QSizeF windowSize);
    // 1 for button 1, -1 for button 2, 0 for button 3.
    static qint64 displayButton1(const QString& button1, const QString& button2, const QString& button3,
                                 const QString& title, const QString& message, QSizeF windowSize);

    // Sheets answered by actions; they return at once. A sheet whose window goes is answered as
    // closed without a button, once that window's owner is gone.
    static void displayWithButton1(const QString& button1, const QString& button2, const QString& title,
                                   const QString& message, QObject* window, QObject* delegate,
                                   const QString& yesSelector, const QString& noSelector, const QString& endSelector,
                                   bool largeWindow, QSizeF windowSize);
    static void displayWithButton1(const QString& button1, const QString& button2, const QString& title,
                                   const QString& message, QObject* window, const QString& yesSelector,
                                   const QString& noSelector, const QString& endSelector, bool largeWindow,
                                   QSizeF windowSize);
    static void displayWithButton1(const QString& button1, const QString& button2, const QString& title,
                                   const QString& message, QObject* window, const QString& yesSelector,
                                   const QString& noSelector, const QString& endSelector, bool largeWindow);
    static void displayOKTitle(const QString& title, const QString& message, QObject* window);
    static void displayOKTitle(const QString& title, const QString& message, QObject* window, QSizeF windowSize);
    static void displayQuitTitle(const QString& title, const QString& message, QObject* window,
                                 const QString& yesSelector);
    static void displayYesNoTitle(const QString& title, const QString& message, QObject* window,
                                  const QString& yesSelector, const QString& noSelector, const QString& endSelector,
                                  bool largeWindow);
    static void displayYesNoTitle(const QString& title, const QString& message, QObject* window,
                                  const QString& yesSelector);
    static void displayDisableTitle(const QString& title, const QString& message, QObject* window,
                                    const QString& yesSelector, bool largeWindow);
    static void displayEnableTitle(const QString& title, const QString& message, QObject* window,
                                   const QString& yesSelector, bool largeWindow);

    // Confirmation sheets with destructive buttons.
    static void displaySaveCancelTitle(const QString& title, const QString& message, QObject* window,
                                       const QString& yesSelector, const QString& noSelector,
                                       const QString& endSelector, bool largeWindow);
    static void displayRemoveTitle(const QString& title, const QString& message, QObject* window,
                                   const QString& yesSelector, bool largeWindow);
    static void displayRemoveTitle2(const QString& title, const QString& message, QObject* window,
                                    const QString& yesSelector, bool largeWindow);

    // Shows the sheet and answers the instance carrying it until it is answered, or null when no sheet
    // was shown (the window already shows one, or the buttons are inconsistent).
    static UDialog* initWithButton1(const QString& button1, const QString& button2, const QString& button3,
                                    const QString& title, const QString& message, QObject* window, QObject* delegate,
                                    const QString& button1Selector, const QString& button2Selector,
                                    const QString& button3Selector, const QString& endSelector, bool largeWindow,
                                    QSizeF windowSize);
    // The sheet's end call-back: sends the chosen button's action, then the end action, and releases
    // the instance.
    void finished(QObject* sheet, qint64 returnCode, void* contextInfo);

    ~UDialog() override;

    // The window of a window controller; null for anything else.
    static QWidget* windowOf(QObject* windowController);

private:
    UDialog() = default;
    void sendAction(const QString& selector);

    QString _button1Selector;
    QString _button2Selector;
    QString _button3Selector;
    QString _endSelector;
    QPointer<QObject> _delegate;
    bool _closeSheet = false;
};
