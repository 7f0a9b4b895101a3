/*
 * Paints a row's overlay text in place of its mark: a fixed fill behind black text, or the
 * palette's highlight colours on a selected row. It returns whether it drew anything.
 */
#include "ui/hostlist/MarkOverlay.h"

#include <QPainter>
#include <QStyleOptionViewItem>

bool PaintMarkOverlay(QPainter* painter, const QStyleOptionViewItem& cell, const QString& text) {
    if (text.isEmpty()) {
        return false;
    }
    const bool selected = (cell.state & QStyle::State_Selected) != 0;
    painter->save();
    painter->setClipRect(cell.rect);
    painter->fillRect(cell.rect, selected ? cell.palette.color(QPalette::Highlight)
                                          : QColor(0xFF, 0xD5, 0x4F));
    painter->setPen(selected ? cell.palette.color(QPalette::HighlightedText) : QColor(0, 0, 0));
    painter->setFont(cell.font);
    // Two pixels of padding on each side, so the text is elided to the cell width minus 4.
    painter->drawText(cell.rect.adjusted(2, 0, -2, 0), Qt::AlignCenter | Qt::TextSingleLine,
                      cell.fontMetrics.elidedText(text, Qt::ElideRight, cell.rect.width() - 4));
    painter->restore();
    return true;
}
