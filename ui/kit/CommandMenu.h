#pragma once

#include <QMenu>
#include <set>

// A menu whose items can be disabled the old way: drawn like enabled items, but choosing
// one does nothing (the menu stays open). The state belongs to this menu, not to the item's
// action, because one action stands in several menus with different rules.
class CommandMenu : public QMenu {
    Q_OBJECT
  public:
    using QMenu::QMenu;

    void SetItemEnabled(const QAction* item, bool enabled);
    bool IsItemEnabled(const QAction* item) const;
    // Chooses an item as a click on it would: nothing happens while it is disabled here.
    void Choose(QAction* item);

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void actionEvent(QActionEvent* event) override;

  private:
    // The item a key would choose: the highlighted one for Enter, Return and Space, the only
    // item with that mnemonic for a letter; nullptr when the key chooses none.
    QAction* ItemChosenBy(const QKeyEvent& event) const;

    std::set<const QAction*> m_disabled;
};

// Whether choosing the item in this menu runs it: false when it is not in the menu.
bool IsMenuItemEnabled(const QMenu& menu, const QAction* item);
