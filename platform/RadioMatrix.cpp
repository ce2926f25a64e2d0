#include "platform/RadioMatrix.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace platform {

RadioMatrix::RadioMatrix(QWidget* parent)
    : QWidget(parent), _layout(new QGridLayout(this)), _group(new QButtonGroup(this))
{
    _layout->setContentsMargins(0, 0, 0, 0);
    _group->setExclusive(true);
    // A change of cell unchecks one cell and checks another: the check alone tells of it.
    connect(_group, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            Q_EMIT selectionChanged();
    });
}

QStringList RadioMatrix::cellTitles() const
{
    QStringList titles;
    for (const QRadioButton* cell : _cells)
        titles.append(cell->text());
    return titles;
}

void RadioMatrix::setCellTitles(const QStringList& titles)
{
    qDeleteAll(_cells);
    _cells.clear();
    for (const QString& title : titles) {
        auto* cell = new QRadioButton(title, this);
        cell->setAccessibleName(title);
        _group->addButton(cell, static_cast<int>(_cells.size()));
        _cells.append(cell);
    }
    // A radio matrix always has a selected cell, the first one until another is chosen.
    if (!_cells.isEmpty())
        _cells.first()->setChecked(true);
    rebuild();
}

void RadioMatrix::setNumberOfColumns(int columns)
{
    _columns = qMax(1, columns);
    rebuild();
}

int RadioMatrix::numberOfRows() const
{
    return static_cast<int>((_cells.size() + _columns - 1) / _columns);
}

void RadioMatrix::rebuild()
{
    for (int index = 0; index < _cells.size(); ++index)
        _layout->addWidget(_cells.at(index), index / _columns, index % _columns);
}

QRadioButton* RadioMatrix::cellAtRow(int row, int column) const
{
    if (row < 0 || column < 0 || column >= _columns)
        return nullptr;
    const qsizetype index = qsizetype(row) * _columns + column;
    return index < _cells.size() ? _cells.at(index) : nullptr;
}

qint64 RadioMatrix::tagOfCell(int row, int column) const
{
    const QRadioButton* cell = cellAtRow(row, column);
    return cell ? tagAt(_cells.indexOf(cell)) : 0;
}

void RadioMatrix::setTagOfCell(int row, int column, qint64 tag)
{
    QRadioButton* cell = cellAtRow(row, column);
    if (!cell)
        return;
    const qsizetype index = _cells.indexOf(cell);
    if (_tags.size() <= index)
        _tags.resize(index + 1, 0);
    _tags[index] = tag;
}

QStringList RadioMatrix::cellTags() const
{
    QStringList tags;
    for (qsizetype index = 0; index < _cells.size(); ++index)
        tags.append(QString::number(tagAt(index)));
    return tags;
}

void RadioMatrix::setCellTags(const QStringList& tags)
{
    _tags.clear();
    for (const QString& tag : tags)
        _tags.append(tag.trimmed().toLongLong());
}

int RadioMatrix::selectedIndex() const
{
    return _group->checkedId();
}

int RadioMatrix::selectedRow() const
{
    const int index = selectedIndex();
    return index < 0 ? -1 : index / _columns;
}

int RadioMatrix::selectedColumn() const
{
    const int index = selectedIndex();
    return index < 0 ? -1 : index % _columns;
}

void RadioMatrix::selectCellAtRow(int row, int column)
{
    if (QRadioButton* cell = cellAtRow(row, column)) {
        cell->setChecked(true);
        return;
    }
    if (selectedIndex() < 0)
        return;
    // An exclusive group keeps one button checked; lift that rule to clear the selection.
    _group->setExclusive(false);
    for (QRadioButton* cell : std::as_const(_cells))
        cell->setChecked(false);
    _group->setExclusive(true);
    Q_EMIT selectionChanged();
}

bool RadioMatrix::selectCellWithTag(qint64 tag)
{
    for (qsizetype index = 0; index < _cells.size(); ++index) {
        if (tagAt(index) == tag) {
            _cells.at(index)->setChecked(true);
            return true;
        }
    }
    return false;
}

} // namespace platform
