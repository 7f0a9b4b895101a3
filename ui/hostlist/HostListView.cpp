/*
 * Sets up the host list table over its own model and turns Qt's selection, mouse, key, tip and
 * header events into the view's own signals and queries. The selection setters move the keyboard's
 * current row through SetCurrentRowQuietly, so it follows the program's selections without
 * scrolling the list. Right clicks and the Menu or Shift+F10 keys both end in
 * ContextMenuRequested. The header's event filter and its sectionResized signal share two flags,
 * and together they report a finished drag of column 0's divider. Colours and tips come from
 * callbacks the window installs; without them the view uses palette colours and shows no tip.
 */
#include "ui/hostlist/HostListView.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <algorithm>

#include "ui/hostlist/HostListDelegate.h"

HostListView::HostListView(QWidget* parent) : QTableView(parent) {
    setObjectName("hostList");
    setModel(&model_);
    setItemDelegate(new HostListDelegate(*this));
    setShowGrid(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setTabKeyNavigation(false);
    setFocusPolicy(Qt::StrongFocus);
    // The menu comes from a right click or the menu keys (ContextMenuRequested); nothing else
    // may show one.
    setContextMenuPolicy(Qt::PreventContextMenu);
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setMinimumSectionSize(0);
    // The filter on the header's viewport sees the press and the release around a divider drag;
    // see eventFilter.
    horizontalHeader()->viewport()->installEventFilter(this);

    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { emit SelectionChanged(); });
    // Only a resize of column 0 while a header button is down counts as the user's; a resize the
    // program makes between presses leaves the flag alone.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section) {
        if (section == 0 && headerPressed_) {
            firstColumnResized_ = true;
        }
    });
    // Queued, so the width that the double-click sets is in place when the signal arrives.
    connect(
        horizontalHeader(), &QHeaderView::sectionHandleDoubleClicked, this,
        [this](int section) {
            if (section == 0) {
                emit FirstColumnResizedByUser();
            }
        },
        Qt::QueuedConnection);
}

// Counts the rows whose every column is selected, as selectedRows reports them; with full-row
// selection, that is each selected row once.
int HostListView::SelectedCount() const {
    return static_cast<int>(selectionModel()->selectedRows(0).size());
}

// selectedRows lists rows in the order of the selection's ranges, not by row number, so they are
// sorted: selecting row 7 and then row 2 gives {2, 7}.
std::vector<int> HostListView::SelectedRows() const {
    const QModelIndexList indexes = selectionModel()->selectedRows(0);
    std::vector<int> rows;
    rows.reserve(static_cast<size_t>(indexes.size()));
    for (const QModelIndex& index : indexes) {
        rows.push_back(index.row());
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

int HostListView::FirstSelected() const {
    int first = -1;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        if (first < 0 || range.top() < first) {
            first = range.top();
        }
    }
    return first;
}

bool HostListView::IsSelected(int row) const {
    return selectionModel()->isSelected(model_.index(row, 0));
}

void HostListView::SetSelected(int row, bool selected) {
    // Rows outside the model are ignored, so a stale row number has no effect.
    if (row < 0 || row >= model_.rowCount()) {
        return;
    }
    selectionModel()->select(model_.index(row, 0), (selected ? QItemSelectionModel::Select
                                                             : QItemSelectionModel::Deselect) |
                                                       QItemSelectionModel::Rows);
    // Deselecting the current row moves the current row to the first row still selected, or to
    // none when FirstSelected gives -1.
    if (selected) {
        SetCurrentRowQuietly(row);
    } else if (currentIndex().row() == row) {
        SetCurrentRowQuietly(FirstSelected());
    }
}

void HostListView::SelectRows(int first, int last) {
    // Clamps to the model: first -3 and last 100 in a 10-row list select rows 0 to 9. An empty
    // list gives last -1, so the range is empty and the selection is cleared.
    first = std::max(first, 0);
    last = std::min(last, model_.rowCount() - 1);
    if (first > last) {
        ClearSelection();
        return;
    }
    // One range from column 0 to the last column, with ClearAndSelect, replaces the old selection
    // in a single select call, so SelectionChanged fires once.
    const QItemSelection rows(model_.index(first, 0), model_.index(last, kColumnCount - 1));
    selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    SetCurrentRowQuietly(first);
}

void HostListView::ClearSelection() {
    selectionModel()->clearSelection();
    SetCurrentRowQuietly(-1);
}

void HostListView::SetCurrentRowQuietly(int row) {
    // Qt's view scrolls to a new current index while auto-scroll is on, so auto-scroll is switched
    // off around the change and then put back as it was.
    const bool scrolls = hasAutoScroll();
    setAutoScroll(false);
    if (row < 0 || row >= model_.rowCount()) {
        selectionModel()->clearCurrentIndex();
    } else {
        // NoUpdate moves only the current index and leaves the selection as it is.
        selectionModel()->setCurrentIndex(model_.index(row, 0), QItemSelectionModel::NoUpdate);
    }
    setAutoScroll(scrolls);
}

void HostListView::SetRowHeight(int pixels) {
    QHeaderView* rows = verticalHeader();
    // The minimum is only ever lowered, to pixels when that is smaller (a minimum of 20 and 14
    // pixels give 14), so the minimum never exceeds the new row height.
    rows->setMinimumSectionSize(std::min(rows->minimumSectionSize(), pixels));
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(pixels);
}

int HostListView::RowHeight() const {
    return verticalHeader()->defaultSectionSize();
}

void HostListView::SetStateImages(const std::vector<QIcon>* images) {
    // Only the pointer is kept, so the vector has to outlive its use here or be detached with
    // nullptr. The update redraws the marks with the new images.
    stateImages_ = images;
    viewport()->update();
}

void HostListView::SetCellColours(std::function<CellColours(int, int)> colours) {
    colours_ = std::move(colours);
}

CellColours HostListView::ColoursOf(int row, int column) const {
    // Without a colour callback, every cell takes the palette's base and text colours.
    if (colours_) {
        return colours_(row, column);
    }
    return {palette().color(QPalette::Base), palette().color(QPalette::Text)};
}

void HostListView::SetInfoTip(std::function<QString(int, int)> tip) {
    infoTip_ = std::move(tip);
}

bool HostListView::viewportEvent(QEvent* event) {
    // Tips are answered here in full and the event is reported as handled, so the base class never
    // shows a tip for the viewport.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int row = rowAt(help->pos().y());
        // Over no row, or without a tip callback, any tip still showing is hidden. Over empty
        // space right of the last column, columnAt gives -1, which is passed on as it is.
        if (row >= 0 && infoTip_) {
            QToolTip::showText(help->globalPos(), infoTip_(row, columnAt(help->pos().x())),
                               viewport());
        } else {
            QToolTip::hideText();
        }
        return true;
    }
    return QTableView::viewportEvent(event);
}

void HostListView::mouseDoubleClickEvent(QMouseEvent* event) {
    // The base class runs first, so its own handling of the click is done before DoubleClicked is
    // emitted.
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const QPoint pos = event->position().toPoint();
    const int row = rowAt(pos.y());
    // A miss gives row -1 with column -1; a hit on a row past the last column gives that row with
    // column -1.
    emit DoubleClicked(row, row < 0 ? -1 : columnAt(pos.x()));
}

void HostListView::mouseReleaseEvent(QMouseEvent* event) {
    // The release is passed on first, so any selection change from the click comes before the menu
    // is asked for, at the pointer's screen position.
    QTableView::mouseReleaseEvent(event);
    if (event->button() == Qt::RightButton) {
        emit ContextMenuRequested(event->globalPosition().toPoint());
    }
}

void HostListView::keyPressEvent(QKeyEvent* event) {
    // The keypad flag is dropped, so a Menu key or F10 reported with it still matches.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool menuKey = event->key() == Qt::Key_Menu && modifiers == Qt::NoModifier;
    const bool shiftF10 = event->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier;
    if (menuKey || shiftF10) {
        // The key is accepted and not passed on, so the base class does not act on it as well.
        event->accept();
        emit ContextMenuRequested(viewport()->mapToGlobal(KeyboardMenuPosition()));
        return;
    }
    QTableView::keyPressEvent(event);
}

QPoint HostListView::KeyboardMenuPosition() const {
    // The current row is used first; without one, the first selected row; with neither, the
    // viewport's top left corner.
    int row = currentIndex().isValid() ? currentIndex().row() : FirstSelected();
    const QRect visible = viewport()->rect();
    if (row < 0 || row >= model_.rowCount()) {
        return visible.topLeft();
    }
    // A little inside the row's first text column, so the menu does not hide the mark.
    const QRect cell = visualRect(model_.index(row, 1));
    const QPoint inside(cell.left() + cell.height() / 2, cell.center().y());
    return QPoint(std::clamp(inside.x(), visible.left(), visible.right()),
                  std::clamp(inside.y(), visible.top(), visible.bottom()));
}

bool HostListView::eventFilter(QObject* watched, QEvent* event) {
    // A press clears the flag. A release emits only if column 0 was resized since that press, so a
    // click on the header without a drag emits nothing.
    if (watched == horizontalHeader()->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            headerPressed_ = true;
            firstColumnResized_ = false;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const bool resized = firstColumnResized_;
            headerPressed_ = false;
            firstColumnResized_ = false;
            if (resized) {
                emit FirstColumnResizedByUser();
            }
        }
    }
    // Every event still goes on to the base class; the filter only watches.
    return QTableView::eventFilter(watched, event);
}
