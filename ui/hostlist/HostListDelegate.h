#pragma once

#include <QStyledItemDelegate>

class HostListView;

// Paints the host list's cells in the colours the window chooses, and the state image of
// column 0 at the row's indent.
class HostListDelegate : public QStyledItemDelegate {
  public:
    explicit HostListDelegate(HostListView& view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

  private:
    HostListView& view_;
};
