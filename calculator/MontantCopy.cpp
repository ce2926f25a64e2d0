#include "calculator/MontantCopy.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>

MontantCopy::MontantCopy(QLabel* montantLabel)
    : QObject(montantLabel), _copierMontant(new QAction(QStringLiteral("Copier le montant"), montantLabel)),
      _copierExplication(new QAction(QStringLiteral("Copier le détail du calcul"), montantLabel))
{
    _copierMontant->setShortcut(QKeySequence::Copy);
    // Ctrl+C belongs to the focused control: a field being typed into copies its own text.
    _copierMontant->setShortcutContext(Qt::WidgetShortcut);
    connect(_copierMontant, &QAction::triggered, this,
            [this] { QGuiApplication::clipboard()->setText(QString::number(_montant)); });
    connect(_copierExplication, &QAction::triggered, this,
            [this] { QGuiApplication::clipboard()->setText(_explication); });
    montantLabel->addAction(_copierMontant);
    montantLabel->addAction(_copierExplication);
    montantLabel->setContextMenuPolicy(Qt::ActionsContextMenu);
    setMontant(std::nullopt, QString());
}

void MontantCopy::setMontant(std::optional<qint64> montant, const QString& explanation)
{
    _montant = montant.value_or(0);
    _explication = explanation;
    _copierMontant->setEnabled(montant.has_value());
    _copierExplication->setEnabled(montant.has_value() && !explanation.isEmpty());
}
