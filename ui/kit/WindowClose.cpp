#include "ui/kit/WindowClose.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

void CloseWindowAfterItsModals(QWidget* window, int attempts) {
    if (window == nullptr) {
        return;
    }
    QWidget* open = QApplication::activePopupWidget();
    if (open == nullptr) {
        open = QApplication::activeModalWidget();
    }
    if (open != nullptr && open != window && attempts > 0) {
        open->close();
        QTimer::singleShot(0, window, [target = QPointer<QWidget>(window), attempts] {
            CloseWindowAfterItsModals(target, attempts - 1);
        });
        return;
    }
    window->close();
}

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
