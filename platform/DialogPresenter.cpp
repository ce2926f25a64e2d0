#include "platform/DialogPresenter.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

namespace platform {

template <>
std::unique_ptr<DialogPresenter> Replaceable<DialogPresenter>::makeDefault()
{
    return std::make_unique<MessageBoxPresenter>();
}

qsizetype MessageBoxPresenter::runModal(const DialogRequest& request)
{
    QMessageBox box(request.window);
    box.setIcon(request.kind == DialogKind::LegacyPanel ? QMessageBox::Warning : QMessageBox::Information);
    if (!request.messageText.isNull())
        box.setText(request.messageText);
    box.setInformativeText(request.informativeText);

    QList<DialogButton> buttons = request.buttons;
    if (buttons.isEmpty())
        buttons.append({QMessageBox::tr("OK")});

    QList<QAbstractButton*> created;
    for (const DialogButton& description : buttons) {
        const auto role = description.destructive ? QMessageBox::DestructiveRole : QMessageBox::AcceptRole;
        QPushButton* button = box.addButton(description.title, role);
        if (description.destructive) {
            QPalette palette = button->palette();
            palette.setColor(QPalette::ButtonText, Qt::red);
            button->setPalette(palette);
        }
        button->setAutoDefault(!description.keyEquivalentCleared);
        created.append(button);
    }
    auto* first = qobject_cast<QPushButton*>(created.first());
    if (!buttons.first().keyEquivalentCleared)
        box.setDefaultButton(first);

    if (request.accessorySize.isValid()) {
        if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
            grid->addItem(new QSpacerItem(request.accessorySize.width(), request.accessorySize.height()),
                          grid->rowCount(), 0, 1, grid->columnCount());
    }

    box.exec();
    return created.indexOf(box.clickedButton());
}

} // namespace platform
