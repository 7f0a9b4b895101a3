/*
 * Marks menu items disabled through a dynamic property instead of QAction's own enabled state, and
 * makes CommandMenu accept and drop the mouse release or Return, Enter or Space that would trigger
 * a marked leaf item, so nothing fires and the menu stays open.
 */
#include "ui/CommandMenu.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace {
constexpr const char* kDisabledProperty = "nudgerDisabled";
}

void SetMenuItemEnabled(QAction* item, bool enabled) {
    if (item != nullptr) {
        item->setProperty(kDisabledProperty, !enabled);
    }
}

bool IsMenuItemEnabled(const QAction* item) {
    // A missing property reads as false, so an item never passed to SetMenuItemEnabled counts as
    // enabled.
    return item != nullptr && item->isEnabled() && !item->property(kDisabledProperty).toBool();
}

void CommandMenu::mouseReleaseEvent(QMouseEvent* event) {
    QAction* item = actionAt(event->position().toPoint());
    if (item != nullptr && !item->isSeparator() && item->menu() == nullptr &&
        !IsMenuItemEnabled(item)) {
        event->accept();
        return;
    }
    QMenu::mouseReleaseEvent(event);
}

void CommandMenu::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        QAction* item = activeAction();
        if (item != nullptr && item->menu() == nullptr && !IsMenuItemEnabled(item)) {
            event->accept();
            return;
        }
    }
    QMenu::keyPressEvent(event);
}
