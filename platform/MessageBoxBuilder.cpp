#include "platform/MessageBoxBuilder.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace platform {
namespace {

QTextEdit* scrollingTextView(const ScrollingText& scrolling, QWidget* parent)
{
    auto* view = new QTextEdit(parent);
    view->setReadOnly(true);
    view->setFrameShape(QFrame::Box);
    view->setLineWrapMode(QTextEdit::WidgetWidth);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view->setMinimumSize(scrolling.frame.size().toSize());
    view->setPlainText(scrolling.text);

    for (const ScrollingText::ParagraphStyle& style : scrolling.paragraphStyles) {
        QTextCursor cursor(view->document());
        cursor.setPosition(int(style.start));
        cursor.setPosition(int(style.start + style.length), QTextCursor::KeepAnchor);
        QTextBlockFormat format;
        QList<QTextOption::Tab> tabs;
        for (const qreal stop : style.tabStops)
            tabs.append(QTextOption::Tab(stop, QTextOption::LeftTab));
        format.setTabPositions(tabs);
        // Every line but a paragraph's first starts at the head indent.
        format.setLeftMargin(style.headIndent);
        format.setTextIndent(-style.headIndent);
        cursor.mergeBlockFormat(format);
    }
    if (scrolling.colouredPassage) {
        QTextCursor cursor(view->document());
        cursor.setPosition(int(scrolling.colouredPassage->start));
        cursor.setPosition(int(scrolling.colouredPassage->start + scrolling.colouredPassage->length),
                           QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setForeground(scrolling.colouredPassage->color);
        cursor.mergeCharFormat(format);
    }
    return view;
}

// Escape, and a close by the window manager or by quitting, choose the escape button; a box without
// one closes without a button. QMessageBox alone ignores Escape without an escape button, refuses the
// close, and reports a close before it records the button it stood for.
class Dismissal final : public QObject
{
public:
    Dismissal(QMessageBox* box, QAbstractButton* escapeButton) : QObject(box), _box(box), _escapeButton(escapeButton)
    {
        box->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool escape =
            event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel);
        if ((!escape && event->type() != QEvent::Close) || !_box->isVisible())
            return QObject::eventFilter(watched, event);
        if (_escapeButton)
            _escapeButton->click();
        else
            _box->reject();
        return true;
    }

private:
    QMessageBox* _box;
    QAbstractButton* _escapeButton;
};

} // namespace

MessageBoxBuilder::MessageBoxBuilder(const DialogRequest& request, QWidget* parent) : _box(new QMessageBox(parent))
{
    _box->setIcon(request.kind == DialogKind::LegacyPanel ? QMessageBox::Warning : QMessageBox::Information);
    if (!request.messageText.isNull())
        _box->setText(request.messageText);
    _box->setInformativeText(request.informativeText);
    addButtons(request.buttons.isEmpty() ? QList<DialogButton>{{QMessageBox::tr("OK")}} : request.buttons);
    layOutButtonsFromTheRight();
    if (request.accessorySize.isValid()) {
        auto* spacer = new QWidget(_box);
        spacer->setFixedSize(request.accessorySize);
        addAccessory(spacer);
    }
    if (request.scrollingText)
        addAccessory(scrollingTextView(*request.scrollingText, _box));
}

MessageBoxBuilder::~MessageBoxBuilder()
{
    if (_owned)
        delete _box;
}

void MessageBoxBuilder::addButtons(const QList<DialogButton>& buttons)
{
    QPushButton* defaultButton = nullptr;
    QAbstractButton* escapeButton = nullptr;
    for (const DialogButton& description : buttons) {
        const bool isDefault = _buttons.isEmpty() && !description.keyEquivalentCleared;
        // Only the default button may take the accept role: a button box makes its first accept button
        // the default one, which would give Return to a button that must not answer it.
        const auto role = description.destructive ? QMessageBox::DestructiveRole
                          : isDefault             ? QMessageBox::AcceptRole
                                                  : QMessageBox::ActionRole;
        QPushButton* button = _box->addButton(description.title, role);
        if (description.destructive) {
            QPalette palette = button->palette();
            palette.setColor(QPalette::ButtonText, Qt::red);
            button->setPalette(palette);
        }
        button->setAutoDefault(false);
        if (isDefault)
            defaultButton = button;
        if (description.cancels && !escapeButton)
            escapeButton = button;
        _buttons.append(button);
    }
    if (defaultButton)
        _box->setDefaultButton(defaultButton);
    if (_buttons.size() == 1 && !escapeButton)
        escapeButton = _buttons.first();
    new Dismissal(_box, escapeButton);
}

// A button box orders its buttons by role, each style its own way. Our dialogs put the first button
// rightmost and each further one to the left of the previous one, whatever the style.
void MessageBoxBuilder::layOutButtonsFromTheRight()
{
    auto* grid = qobject_cast<QGridLayout*>(_box->layout());
    auto* buttonBox = _box->findChild<QDialogButtonBox*>();
    const int index = grid && buttonBox ? grid->indexOf(buttonBox) : -1;
    if (index < 0)
        return;
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    auto* buttonRow = new QWidget(_box);
    auto* layout = new QHBoxLayout(buttonRow);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    for (auto button = _buttons.crbegin(); button != _buttons.crend(); ++button) {
        layout->addWidget(*button);
        (*button)->show();
    }
    grid->removeWidget(buttonBox);
    buttonBox->hide();
    grid->addWidget(buttonRow, row, column, rowSpan, columnSpan);
}

void MessageBoxBuilder::addAccessory(QWidget* accessory)
{
    if (auto* grid = qobject_cast<QGridLayout*>(_box->layout()))
        grid->addWidget(accessory, grid->rowCount(), 0, 1, grid->columnCount());
}

qsizetype MessageBoxBuilder::indexOfClickedButton() const
{
    return _box ? _buttons.indexOf(_box->clickedButton()) : DialogPresenter::kNoButton;
}

} // namespace platform
