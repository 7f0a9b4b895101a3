/*
 * A framed colour patch that reports clicks and repaints only when its colour or its filled state
 * actually changes.
 */
#include "ui/kit/ColorSwatch.h"

#include <QMouseEvent>
#include <QPainter>

ColorSwatch::ColorSwatch(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
}

void ColorSwatch::SetColor(const QColor& color) {
    if (color_ != color) {
        color_ = color;
        update();
    }
}

void ColorSwatch::SetFilled(bool filled) {
    if (filled_ != filled) {
        filled_ = filled;
        update();
    }
}

void ColorSwatch::mousePressEvent(QMouseEvent* event) {
    // Only a left press emits clicked; presses of other buttons go to QFrame.
    if (event->button() == Qt::LeftButton) {
        emit clicked();
        event->accept();
        return;
    }
    QFrame::mousePressEvent(event);
}

void ColorSwatch::paintEvent(QPaintEvent* event) {
    // The frame is painted first, so a filled swatch covers it with its colour.
    QFrame::paintEvent(event);
    if (filled_) {
        QPainter painter(this);
        painter.fillRect(rect(), color_);
    }
}
