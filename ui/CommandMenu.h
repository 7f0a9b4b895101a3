#pragma once

#include <QMenu>

// A menu whose items can be disabled the old way: drawn like enabled items, but choosing
// one does nothing (the menu stays open). The state is kept on the item's action.
class CommandMenu : public QMenu {
    Q_OBJECT
  public:
    using QMenu::QMenu;

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

void SetMenuItemEnabled(QAction* item, bool enabled);
bool IsMenuItemEnabled(const QAction* item);
