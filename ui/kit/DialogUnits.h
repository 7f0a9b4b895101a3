#pragma once

#include <QRect>
#include <QSize>

class QFont;
class QFontMetrics;
class QWidget;

// Dialog units of a dialog template turned into pixels the way the platform's dialog manager
// does: a horizontal unit is a quarter of the font's average character width, a vertical unit
// an eighth of its character height. Each coordinate and size converts on its own (rounded
// to the nearest pixel), so a control keeps its template size wherever it stands.
class DialogUnits {
  public:
    explicit DialogUnits(const QFont& font);
    DialogUnits(int baseX, int baseY) : baseX_(baseX), baseY_(baseY) {}

    // The platform's average character width: the width of the 52 Latin letters divided by
    // 52, rounded.
    static int AverageCharWidth(const QFontMetrics& metrics);

    int BaseX() const { return baseX_; }  // average character width in pixels
    int BaseY() const { return baseY_; }  // character height in pixels

    int X(int units) const;  // horizontal units to pixels
    int Y(int units) const;  // vertical units to pixels
    QRect Rect(int x, int y, int cx, int cy) const;
    QSize Size(int cx, int cy) const;

    // Puts a control where the template has it.
    void Place(QWidget* control, int x, int y, int cx, int cy) const;

  private:
    int baseX_;
    int baseY_;
};
