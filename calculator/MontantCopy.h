#pragma once

#include <QObject>
#include <QString>

#include <optional>

class QAction;
class QLabel;

// Copying the amount: "Copier le montant" puts the whole number of euros on the clipboard as a spreadsheet
// reads it ("5679", no grouping, no unit), "Copier le détail du calcul" puts the explanation line. Both are
// in the amount's context menu, and the copy key copies the amount while the amount has the focus.
class MontantCopy : public QObject
{
    Q_OBJECT

public:
    // Gives the label the actions and its context menu; owned by the label.
    explicit MontantCopy(QLabel* montantLabel);

    // What the actions copy; without an amount, there is nothing to copy and they are disabled.
    void setMontant(std::optional<qint64> montant, const QString& explanation);

private:
    QAction* _copierMontant;
    QAction* _copierExplication;
    qint64 _montant = 0;
    QString _explication;
};
