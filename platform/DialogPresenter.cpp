#include "platform/DialogPresenter.h"

#include "platform/MessageBoxBuilder.h"

#include <QMessageBox>

namespace platform {

template <> std::unique_ptr<DialogPresenter> Replaceable<DialogPresenter>::makeDefault()
{
    return std::make_unique<MessageBoxPresenter>();
}

qsizetype MessageBoxPresenter::runModal(const DialogRequest& request)
{
    MessageBoxBuilder built(request, request.window);
    built.box()->exec();
    return built.indexOfClickedButton();
}

void MessageBoxPresenter::beginSheet(const DialogRequest& request, Completion completion)
{
    auto built = std::make_shared<MessageBoxBuilder>(request, request.window);
    QMessageBox* box = built->box();
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    box->setProperty(kSheetProperty, true);
    box->setWindowModality(request.window ? Qt::WindowModal : Qt::ApplicationModal);
    QObject::connect(box, &QMessageBox::finished, box, [built, completion] {
        const qsizetype index = built->indexOfClickedButton();
        built->box()->deleteLater();
        built->release();
        if (completion)
            completion(index);
    });
    box->open();
}

bool MessageBoxPresenter::windowHasSheet(const QWidget* window) const
{
    if (!window)
        return false;
    for (const QMessageBox* box : window->findChildren<QMessageBox*>(Qt::FindDirectChildrenOnly)) {
        if (box->property(kSheetProperty).toBool() && box->isVisible())
            return true;
    }
    return false;
}

} // namespace platform
