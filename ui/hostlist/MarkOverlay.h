#pragma once

#include <QString>

class QPainter;
class QStyleOptionViewItem;

// Draws a text over a mark cell in the colours of a host being woken (amber behind dark
// text, the selection's own colours on a selected row). False, drawing nothing, for an
// empty text.
bool PaintMarkOverlay(QPainter* painter, const QStyleOptionViewItem& cell, const QString& text);
