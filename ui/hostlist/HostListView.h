#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QTableView>
#include <array>
#include <functional>
#include <vector>

#include "ui/hostlist/HostListModel.h"

// Colours of one cell, chosen by the window for every cell it paints.
struct CellColours {
    QColor back;
    QColor text;
};

// The host list (control 1001 of old): a report-style table with grid lines, full-row and
// multiple selection, a fixed row height, tips, and a first column that shows a state image
// at a per-row indent. Its model shows the host array; the window changes both only through
// HostListEditor.
class HostListView : public QTableView {
    Q_OBJECT
  public:
    explicit HostListView(QWidget* parent = nullptr);

    HostListModel& Rows() { return model_; }
    const HostListModel& Rows() const { return model_; }
    int RowCount() const { return model_.rowCount(); }

    // Selection, as the commands see it.
    int SelectedCount() const;
    std::vector<int> SelectedRows() const;  // ascending
    int FirstSelected() const;              // -1 when none
    bool IsSelected(int row) const;
    // The keyboard's current row follows every selection the program makes, so the menu keys,
    // the arrow keys and the commands act on the same row. Neither takes the focus or scrolls.
    void SetSelected(int row, bool selected);  // a selected row becomes the current one
    void SelectRows(int first, int last);      // only these rows, in one change; first is current
    void ClearSelection();                     // and no current row

    void SetRowHeight(int pixels);
    int RowHeight() const;

    // The mark images, by state image number - 1, while image marks are shown; nullptr
    // detaches.
    void SetStateImages(const std::vector<QIcon>* images);
    bool HasStateImages() const { return stateImages_ != nullptr; }

    void SetCellColours(std::function<CellColours(int row, int column)> colours);
    CellColours ColoursOf(int row, int column) const;
    void SetInfoTip(std::function<QString(int row, int column)> tip);
    // A text drawn in column 0 in place of a row's mark (a host being woken); empty: the mark.
    void SetMarkOverlay(std::function<QString(int row)> overlay) { markOverlay_ = std::move(overlay); }
    QString MarkOverlay(int row) const { return markOverlay_ ? markOverlay_(row) : QString(); }

    const std::vector<QIcon>* StateImages() const { return stateImages_; }

  signals:
    // The context menu is asked for at a screen position: a right click anywhere in the list,
    // or Shift+F10 or the Menu key, which point at the current row.
    void ContextMenuRequested(const QPoint& screenPos);
    // A double-click; row is -1 when it hit no row.
    void DoubleClicked(int row, int column);
    // The user finished resizing column 0: a drag of its divider ended or it was
    // double-clicked.
    void FirstColumnResizedByUser();
    // Fires whenever the set of selected rows changed.
    void SelectionChanged();

  protected:
    bool viewportEvent(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Where a menu asked for from the keyboard opens: inside the current row (else the first
    // selected one) as far as it is visible, else the list's top left corner.
    QPoint KeyboardMenuPosition() const;
    // Makes row the current one (-1: none) without changing the selection or scrolling.
    void SetCurrentRowQuietly(int row);

    HostListModel model_;
    const std::vector<QIcon>* stateImages_ = nullptr;
    std::function<CellColours(int, int)> colours_;
    std::function<QString(int, int)> infoTip_;
    std::function<QString(int)> markOverlay_;
    bool headerPressed_ = false;
    bool firstColumnResized_ = false;
};
