/*
 * Paints each host-list cell on top of the style's own painting. Unselected cells take the view's
 * colours. Column 0 may be drawn whole by the mark overlay; if it is not, the cell is painted as
 * usual and its state image is drawn over it at the row's indent.
 */
#include "ui/hostlist/HostListDelegate.h"

#include <QPainter>

#include "ui/hostlist/HostListView.h"
#include "ui/hostlist/MarkImages.h"
#include "ui/hostlist/MarkOverlay.h"

HostListDelegate::HostListDelegate(HostListView& view) : QStyledItemDelegate(&view), view_(view) {}

void HostListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    QStyleOptionViewItem cell(option);
    const CellColours colours = view_.ColoursOf(index.row(), index.column());
    // The selection keeps its own colours, as in every list of the desktop.
    if (!(cell.state & QStyle::State_Selected)) {
        painter->fillRect(cell.rect, colours.back);
        cell.palette.setColor(QPalette::Text, colours.text);
        cell.palette.setColor(QPalette::Base, colours.back);
    }
    // When the overlay draws the cell, it takes the place of both the standard painting and the
    // state image.
    if (index.column() == 0 && PaintMarkOverlay(painter, cell, view_.MarkOverlay(index.row()))) {
        return;
    }
    QStyledItemDelegate::paint(painter, cell, index);

    if (index.column() != 0 || view_.StateImages() == nullptr) {
        return;
    }
    const std::vector<QIcon>& images = *view_.StateImages();
    const int state = index.data(HostListModel::StateImageRole).toInt();
    // State 0 (no image), or a state beyond the list, draws nothing; state 2 draws images[1].
    if (state < 1 || state > static_cast<int>(images.size())) {
        return;
    }
    // The icon picks the picture drawn for the screen's scale.
    const QIcon& image = images[static_cast<size_t>(state - 1)];
    const int indent = index.data(HostListModel::IndentRole).toInt();
    const QSize size(kMarkImageSize, kMarkImageSize);
    // The image is centred vertically: an image 16 pixels high in a 20-pixel cell starts 2 pixels
    // below the top.
    const QPoint at(cell.rect.left() + indent,
                    cell.rect.top() + (cell.rect.height() - size.height()) / 2);
    painter->save();
    // The clip keeps a large indent from drawing into column 1, and save and restore keep the clip
    // from reaching the next cell.
    painter->setClipRect(cell.rect);
    image.paint(painter, QRect(at, size));
    painter->restore();
}
