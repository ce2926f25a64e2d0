#include "bench/FirstFrame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

namespace bench {
namespace {

class FirstFrameWatcher final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<QWindow*>(watched);
        if (event->type() == QEvent::Expose && window && window->isExposed() && !_seen) {
            _seen = true;
            // Queued behind the expose, which paints the window's first frame before the call runs.
            QMetaObject::invokeMethod(
                this,
                [] {
                    std::fflush(nullptr);
                    std::_Exit(0);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool _seen = false;
};

} // namespace

void exitOnFirstFrame()
{
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new FirstFrameWatcher(application));
}

} // namespace bench
