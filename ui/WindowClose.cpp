/*
 * Closes the window only once no popup or modal widget other than itself is active, closing each
 * such widget first and retrying from the event loop.
 */
#include "ui/WindowClose.h"

#include <QApplication>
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
        // The QPointer becomes null if the window is deleted before the retry, and the retry then
        // stops at the null check.
        QTimer::singleShot(0, window, [target = QPointer<QWidget>(window), attempts] {
            CloseWindowAfterItsModals(target, attempts - 1);
        });
        return;
    }
    window->close();
}
