#include "ui/kit/ResponsiveWait.h"

#include <QApplication>
#include <QEventLoop>
#include <QWidget>
#include <thread>

#include "ui/kit/WindowClose.h"

void RunWhileResponsive(QWidget& window, const std::function<void()>& work) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    {
        const HeldClose held(window);
        QEventLoop loop;
        std::thread worker([&] {
            work();
            // Queued: runs in the loop, even when work ended before the loop began.
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        worker.join();
    }
    QApplication::restoreOverrideCursor();
}
