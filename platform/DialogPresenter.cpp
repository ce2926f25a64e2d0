#include "platform/DialogPresenter.h"

#include "platform/MessageBoxBuilder.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <utility>

namespace platform {
namespace {

// A sheet's completion, a child of its box, answered once: with the button that closed the box, or,
// when the box goes with its window unanswered, as closed without a button at the next turn of the
// event loop.
class SheetCompletion final : public QObject
{
public:
    SheetCompletion(QMessageBox* box, DialogPresenter::Completion completion)
        : QObject(box), _completion(std::move(completion))
    {
    }

    ~SheetCompletion() override
    {
        if (_completion)
            QTimer::singleShot(0, QCoreApplication::instance(),
                               [completion = std::move(_completion)] { completion(DialogPresenter::kNoButton); });
    }

    void answer(qsizetype buttonIndex)
    {
        // Taken first: what the completion does may take the window, and this object, away.
        if (const DialogPresenter::Completion completion = std::exchange(_completion, nullptr))
            completion(buttonIndex);
    }

private:
    DialogPresenter::Completion _completion;
};

} // namespace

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

DialogPresenter::SheetId MessageBoxPresenter::beginSheet(const DialogRequest& request, Completion completion)
{
    auto built = std::make_shared<MessageBoxBuilder>(request, request.window);
    // Once answered, the box deletes itself; unanswered, it goes with its window.
    built->release();
    QMessageBox* box = built->box();
    const SheetId sheet = ++_lastSheet;
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    box->setProperty(kSheetProperty, sheet);
    box->setWindowModality(request.window ? Qt::WindowModal : Qt::ApplicationModal);
    auto* answer = new SheetCompletion(box, std::move(completion));
    QObject::connect(box, &QMessageBox::finished, answer, [built, answer] {
        built->box()->deleteLater();
        answer->answer(built->indexOfClickedButton());
    });
    box->open();
    return sheet;
}

void MessageBoxPresenter::endSheet(SheetId sheet)
{
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box && box->isVisible() && box->property(kSheetProperty).toULongLong() == sheet) {
            box->reject();
            return;
        }
    }
}

bool MessageBoxPresenter::windowHasSheet(const QWidget* window) const
{
    if (!window)
        return false;
    for (const QMessageBox* box : window->findChildren<QMessageBox*>(Qt::FindDirectChildrenOnly)) {
        if (box->property(kSheetProperty).isValid() && box->isVisible())
            return true;
    }
    return false;
}

void MessageBoxPresenter::beep()
{
    QApplication::beep();
}

} // namespace platform
