#include "shell/BVPreference.h"

#include "base/TextFormat.h"
#include "platform/RadioMatrix.h"
#include "platform/UserDefaults.h"
#include "shell/BVApplication.h"
#include "strings/IntegerValue.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

namespace {

QString windowKey(const QString& nibname)
{
    return QStringLiteral("BVPref ") + nibname;
}

QString companyKeyOf(const QString& key)
{
    const BVApplication* application = BVApplication::sharedApplication();
    return text::formatText("%@-%ld", key, application ? application->companyID() : qint64(0));
}

QString windowNameOf(const QList<QWidget*>& controls)
{
    return controls.isEmpty() || !controls.last() ? QString() : controls.last()->window()->objectName();
}

// A text only when the value holds one; anything else counts as missing.
QString textOf(const QVariant& value)
{
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

// What a window stored, when it is a list. The settings file gives a list of texts back as such, a
// one-element list as a plain text, and a list holding any other kind of value as a list of values.
std::optional<QVariantList> storedList(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        return value.toList();
    case QMetaType::QString:
        return QVariantList{value};
    default:
        return std::nullopt;
    }
}

void selectPopUpItem(QComboBox* popUp, const QVariant& value)
{
    const QString title = textOf(value);
    const int index = title.isEmpty() ? -1 : popUp->findText(title, Qt::MatchExactly);
    popUp->setCurrentIndex(index >= 0 ? index : 0);
}

void setMatrixSetting(platform::RadioMatrix* matrix, const QVariant& value)
{
    if (!value.isValid()) {
        matrix->selectCellAtRow(matrix->tag() == BVPreference::kSecondRowByDefaultTag ? 1 : 0, 0);
        return;
    }
    BVPreference::setMatrix(matrix, StringUtil::integerValue(value.toString()));
}

void setTextViewSetting(QWidget* control, const QString& text)
{
    if (auto* view = qobject_cast<QTextEdit*>(control))
        view->setPlainText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        plain->setPlainText(text);
}

} // namespace

void BVPreference::saveObjects(const QList<QWidget*>& controls)
{
    saveObjects(controls, windowNameOf(controls));
}

void BVPreference::saveObjects(const QList<QWidget*>& controls, const QString& nibname)
{
    if (controls.isEmpty())
        return;
    if (nibname.isEmpty()) {
        if (controls.size() != 1)
            BVApplicationSmall::displayError(kErrorSaveWithoutWindowName);
        return;
    }
    QStringList values;
    for (QWidget* control : controls)
        values.append(getObjectSetting(control));
    platform::userDefaults()->setValue(windowKey(nibname), values);
}

void BVPreference::restoreObjects(const QList<QWidget*>& controls)
{
    restoreObjects(controls, windowNameOf(controls));
}

void BVPreference::restoreObjects(const QList<QWidget*>& controls, const QString& nibname)
{
    if (controls.isEmpty())
        return;
    if (nibname.isEmpty()) {
        BVApplicationSmall::displayError(kErrorRestoreWithoutWindowName);
        return;
    }
    const std::optional<QVariantList> stored = storedList(platform::userDefaults()->value(windowKey(nibname)));
    // A list that does not match the controls is never partly applied.
    if (!stored || stored->size() != controls.size()) {
        resetObjects(controls);
        return;
    }
    for (qsizetype i = 0; i < controls.size(); ++i)
        setObjectSetting(controls.at(i), stored->at(i));
}

void BVPreference::resetObjects(const QList<QWidget*>& controls)
{
    if (controls.isEmpty()) {
        BVApplicationSmall::displayError(kErrorResetNothing);
        return;
    }
    for (QWidget* control : controls)
        setObjectSetting(control, QVariant());
}

void BVPreference::saveObject(QWidget* control, const QString& key)
{
    platform::userDefaults()->setValue(key, getObjectSetting(control));
}

void BVPreference::restoreObject(QWidget* control, const QString& key)
{
    setObjectSetting(control, platform::userDefaults()->value(key));
}

void BVPreference::saveObjectCompanyKey(QWidget* control, const QString& companyKey)
{
    saveObject(control, companyKeyOf(companyKey));
}

void BVPreference::restoreObjectCompanyKey(QWidget* control, const QString& companyKey)
{
    restoreObject(control, companyKeyOf(companyKey));
}

QString BVPreference::getObjectSetting(QWidget* control)
{
    if (auto* field = qobject_cast<QLineEdit*>(control))
        return field->text();
    if (auto* popUp = qobject_cast<QComboBox*>(control))
        return popUp->currentText();
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->isChecked() ? QStringLiteral("YES") : QStringLiteral("NO");
    if (auto* matrix = qobject_cast<platform::RadioMatrix*>(control))
        return text::formatText("%ld", getMatrixValue(matrix));
    if (auto* view = qobject_cast<QTextEdit*>(control))
        return view->toPlainText();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        return plain->toPlainText();
    BVApplicationSmall::displayError(kErrorReadUnsupportedControl);
    return QStringLiteral("");
}

void BVPreference::setObjectSetting(QWidget* control, const QVariant& value)
{
    if (auto* field = qobject_cast<QLineEdit*>(control))
        field->setText(textOf(value));
    else if (auto* popUp = qobject_cast<QComboBox*>(control))
        selectPopUpItem(popUp, value);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setChecked(textOf(value) == QLatin1String("YES"));
    else if (auto* matrix = qobject_cast<platform::RadioMatrix*>(control))
        setMatrixSetting(matrix, value);
    else if (qobject_cast<QTextEdit*>(control) || qobject_cast<QPlainTextEdit*>(control))
        setTextViewSetting(control, textOf(value));
    else
        BVApplicationSmall::displayError(kErrorWriteUnsupportedControl);
}

qint64 BVPreference::getMatrixValue(const platform::RadioMatrix* matrix)
{
    const int rows = matrix->numberOfRows();
    const int columns = matrix->numberOfColumns();
    if (columns >= 2 && rows >= 2) {
        const int row = matrix->selectedRow();
        return row < 0 ? -1 : matrix->tagOfCell(row, matrix->selectedColumn());
    }
    if (columns < 2)
        return matrix->selectedRow();
    return matrix->selectedColumn();
}

void BVPreference::setMatrix(platform::RadioMatrix* matrix, qint64 value)
{
    const int rows = matrix->numberOfRows();
    const int columns = matrix->numberOfColumns();
    if (columns >= 2 && rows >= 2) {
        matrix->selectCellWithTag(value);
        return;
    }
    const bool oneColumn = columns < 2;
    const qint64 count = oneColumn ? rows : columns;
    if (value >= 0 && value < count) {
        const QRadioButton* cell = oneColumn ? matrix->cellAtRow(int(value), 0) : matrix->cellAtRow(0, int(value));
        if (cell && cell->isEnabled()) {
            matrix->selectCellAtRow(oneColumn ? int(value) : 0, oneColumn ? 0 : int(value));
            return;
        }
    }
    matrix->selectCellAtRow(0, 0);
}
