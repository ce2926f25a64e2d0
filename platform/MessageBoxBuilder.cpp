#include "platform/MessageBoxBuilder.h"

#include <QGridLayout>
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

} // namespace

MessageBoxBuilder::MessageBoxBuilder(const DialogRequest& request, QWidget* parent) : _box(new QMessageBox(parent))
{
    _box->setIcon(request.kind == DialogKind::LegacyPanel ? QMessageBox::Warning : QMessageBox::Information);
    if (!request.messageText.isNull())
        _box->setText(request.messageText);
    _box->setInformativeText(request.informativeText);
    addButtons(request.buttons.isEmpty() ? QList<DialogButton>{{QMessageBox::tr("OK")}} : request.buttons);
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
        _buttons.append(button);
    }
    if (defaultButton)
        _box->setDefaultButton(defaultButton);
}

void MessageBoxBuilder::addAccessory(QWidget* accessory)
{
    if (auto* grid = qobject_cast<QGridLayout*>(_box->layout()))
        grid->addWidget(accessory, grid->rowCount(), 0, 1, grid->columnCount());
}

qsizetype MessageBoxBuilder::indexOfClickedButton() const
{
    return _buttons.indexOf(_box->clickedButton());
}

} // namespace platform
