/*
 * Turns dialog-template units into pixels from two bases read off a font: the average character
 * width and the line height. X and Y scale each value by its own base over 4 or 8 with rounding,
 * and Rect, Size and Place are built on them.
 */
#include "ui/kit/DialogUnits.h"

#include <QFont>
#include <QFontMetrics>
#include <QWidget>

namespace {

// a * b / c rounded half away from zero, as the platform's MulDiv.
int MulDiv(int a, int b, int c) {
    const long long product = static_cast<long long>(a) * b;
    const long long half = c / 2;
    // Adding or taking half of c before the truncating division rounds half away from zero: X(50)
    // with base 7 gives (350 + 2) / 4 = 88, and X(-50) gives -88.
    return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

}  // namespace

DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    baseX_ = AverageCharWidth(metrics);
    baseY_ = metrics.height();
}

int DialogUnits::AverageCharWidth(const QFontMetrics& metrics) {
    const int width = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Halving width / 26 with one added rounds width / 52: a width of 338 gives 13, then (13 + 1)
    // / 2 = 7, where 6.5 is exact.
    return (width / 26 + 1) / 2;
}

int DialogUnits::X(int units) const {
    return MulDiv(units, baseX_, 4);
}

int DialogUnits::Y(int units) const {
    return MulDiv(units, baseY_, 8);
}

QRect DialogUnits::Rect(int x, int y, int cx, int cy) const {
    return QRect(X(x), Y(y), X(cx), Y(cy));
}

QSize DialogUnits::Size(int cx, int cy) const {
    return QSize(X(cx), Y(cy));
}

void DialogUnits::Place(QWidget* control, int x, int y, int cx, int cy) const {
    control->setGeometry(Rect(x, y, cx, cy));
}
