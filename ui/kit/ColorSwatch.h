#pragma once

#include <QColor>
#include <QFrame>

// A framed patch that reports clicks, for picking a colour. It shows its colour over the
// whole of its rectangle, frame included, only while it is filled; otherwise just its frame.
// A disabled swatch takes no clicks.
class ColorSwatch : public QFrame {
    Q_OBJECT
  public:
    explicit ColorSwatch(QWidget* parent = nullptr);

    void SetColor(const QColor& color);
    QColor Color() const { return color_; }
    void SetFilled(bool filled);
    bool IsFilled() const { return filled_; }

  signals:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor color_;
    bool filled_ = false;
};
