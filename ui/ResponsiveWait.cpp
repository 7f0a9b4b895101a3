#include "ui/ResponsiveWait.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <thread>

namespace {

// Holds the close events the window gets while installed.
class CloseHolder : public QObject {
  public:
    bool held = false;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close) {
            held = true;
            event->ignore();  // refused: the window stays open
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void RunWhileResponsive(QWidget& window, const std::function<void()>& work) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CloseHolder holder;
    window.installEventFilter(&holder);
    {
        QEventLoop loop;
        std::thread worker([&] {
            work();
            // Queued: runs in the loop, even when work ended before the loop began.
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        worker.join();
    }
    window.removeEventFilter(&holder);
    QApplication::restoreOverrideCursor();
    if (holder.held) {
        // After the command that ran work has finished too.
        QTimer::singleShot(0, &window, [target = QPointer<QWidget>(&window)] {
            if (target)
                target->close();
        });
    }
}
