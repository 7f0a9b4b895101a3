#include "ui/ResponsiveWait.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <thread>

#include "ui/WindowClose.h"

HeldClose::HeldClose(QWidget& window) : window_(&window) {
    window.installEventFilter(this);
}

HeldClose::~HeldClose() {
    if (!window_)
        return;
    window_->removeEventFilter(this);
    if (held_) {
        // Queued, so that the command holding the close has returned first. A holder further
        // out (the command around a wait) holds it again; a message box that command shows
        // meanwhile is closed first, as for a signal.
        QTimer::singleShot(0, window_, [window = window_] { CloseWindowAfterItsModals(window); });
    }
}

bool HeldClose::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Close) {
        held_ = true;
        event->ignore();  // refused: the window stays open
        return true;
    }
    return QObject::eventFilter(watched, event);
}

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
