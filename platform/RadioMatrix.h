#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

namespace platform {

// A matrix of radio-button cells in rows and columns, one of them selected, each cell carrying an
// integer tag. The form's scale and vehicle choices are such matrices; Designer promotes a plain
// QWidget to it and gives the titles and the cell tags (row after row, tags in decimal) and the
// column count as properties.
class RadioMatrix : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QStringList cellTitles READ cellTitles WRITE setCellTitles)
    Q_PROPERTY(int columnCount READ numberOfColumns WRITE setNumberOfColumns)
    Q_PROPERTY(QStringList cellTags READ cellTags WRITE setCellTags)
    Q_PROPERTY(qint64 tag READ tag WRITE setTag)

public:
    explicit RadioMatrix(QWidget* parent = nullptr);

    QStringList cellTitles() const;
    void setCellTitles(const QStringList& titles);
    int numberOfColumns() const { return _columns; }
    void setNumberOfColumns(int columns);
    int numberOfRows() const;

    // The matrix's own tag, distinct from its cells' tags.
    qint64 tag() const { return _tag; }
    void setTag(qint64 tag) { _tag = tag; }

    QRadioButton* cellAtRow(int row, int column) const;
    qint64 tagOfCell(int row, int column) const;
    void setTagOfCell(int row, int column, qint64 tag);
    // A cell without a tag of its own carries 0; the tags may be given before the titles.
    QStringList cellTags() const;
    void setCellTags(const QStringList& tags);

    // -1 when no cell is selected.
    int selectedRow() const;
    int selectedColumn() const;
    // Selects the cell; a position outside the matrix leaves no cell selected.
    void selectCellAtRow(int row, int column);
    // Selects the first cell carrying the tag; answers false, changing nothing, when none does.
    bool selectCellWithTag(qint64 tag);

Q_SIGNALS:
    // Another cell is selected, or none, whoever chose it: the user, assistive technology or code.
    void selectionChanged();

private:
    void rebuild();
    int selectedIndex() const;
    qint64 tagAt(qsizetype index) const { return _tags.value(index, 0); }

    QGridLayout* _layout;
    QButtonGroup* _group;
    QList<QRadioButton*> _cells;
    QList<qint64> _tags;
    int _columns = 1;
    qint64 _tag = 0;
};

} // namespace platform
