/*
 * Keeps a set of disabled items for each menu and swallows the mouse releases and keys that would
 * run one, so the menu stays open and nothing triggers. IsItemEnabled combines that set with the
 * action's own enabled state. ItemChosenBy works out which item a key would run. When an action is
 * removed, it is dropped from the set.
 */
#include "ui/kit/CommandMenu.h"

#include <QActionEvent>
#include <QKeyEvent>
#include <QMouseEvent>

// Enabling removes the item from the set; disabling a null item is ignored.
void CommandMenu::SetItemEnabled(const QAction* item, bool enabled) {
    if (enabled) {
        m_disabled.erase(item);
    } else if (item != nullptr) {
        m_disabled.insert(item);
    }
}

bool CommandMenu::IsItemEnabled(const QAction* item) const {
    return item != nullptr && item->isEnabled() && m_disabled.count(item) == 0;
}

void CommandMenu::Choose(QAction* item) {
    if (IsItemEnabled(item)) {
        item->trigger();
    }
}

void CommandMenu::mouseReleaseEvent(QMouseEvent* event) {
    QAction* item = actionAt(event->position().toPoint());
    // Separators and submenu items are left to QMenu; a release over a disabled command is
    // accepted and dropped.
    if (item != nullptr && !item->isSeparator() && item->menu() == nullptr &&
        !IsItemEnabled(item)) {
        event->accept();
        return;
    }
    QMenu::mouseReleaseEvent(event);
}

void CommandMenu::keyPressEvent(QKeyEvent* event) {
    QAction* item = ItemChosenBy(*event);
    // A key that would choose a disabled command only highlights it.
    if (item != nullptr && item->menu() == nullptr && !IsItemEnabled(item)) {
        setActiveAction(item);
        event->accept();
        return;
    }
    QMenu::keyPressEvent(event);
}

void CommandMenu::actionEvent(QActionEvent* event) {
    // A removed item forgets its state, so that a later action at the same address does
    // not inherit it.
    if (event->type() == QEvent::ActionRemoved) {
        m_disabled.erase(event->action());
    }
    QMenu::actionEvent(event);
}

QAction* CommandMenu::ItemChosenBy(const QKeyEvent& event) const {
    const int key = event.key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        return activeAction();
    }
    // QMenu runs an item on its mnemonic letter when no other item has the same one.
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    // Only a single typed character with no modifier, Alt or Shift can act as a mnemonic.
    if ((modifiers != Qt::NoModifier && modifiers != Qt::AltModifier &&
         modifiers != Qt::ShiftModifier) ||
        event.text().size() != 1) {
        return nullptr;
    }
    const int wanted = event.text().at(0).toUpper().unicode();
    QAction* match = nullptr;
    int matches = 0;
    for (QAction* item : actions()) {
        const QKeySequence mnemonic = QKeySequence::mnemonic(item->text());
        // The mask keeps the key code and drops the modifier bits.
        if (!mnemonic.isEmpty() && (mnemonic[0].toCombined() & 0xffff) == wanted) {
            match = item;
            ++matches;
        }
    }
    // Two items with the same letter give nullptr and leave the key to QMenu: "&Open" and
    // "&Options" both answer O.
    return matches == 1 ? match : nullptr;
}

bool IsMenuItemEnabled(const QMenu& menu, const QAction* item) {
    // An item that is not in this menu counts as not enabled.
    if (item == nullptr || !menu.actions().contains(const_cast<QAction*>(item))) {
        return false;
    }
    if (const auto* commands = qobject_cast<const CommandMenu*>(&menu)) {
        return commands->IsItemEnabled(item);
    }
    return item->isEnabled();
}
