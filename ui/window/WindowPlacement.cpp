/*
 * Keeps a window rectangle on screen: PlaceOnScreens moves one that meets no screen onto the
 * screen with the smallest gap, and FitIntoArea shrinks an oversized one to an area.
 */
#include "ui/window/WindowPlacement.h"

#include <algorithm>
#include <limits>

namespace {
// Squared gap between two rectangles; 0 when they touch or overlap.
long long GapSquared(const QRect& a, const QRect& b) {
    // QRect's right() is inclusive, so the extra 1 makes adjacent rectangles give zero: a.right()
    // 99 and b.left() 100 yield 0.
    const long long dx = std::max({0LL, static_cast<long long>(b.left()) - a.right() - 1,
                                   static_cast<long long>(a.left()) - b.right() - 1});
    const long long dy = std::max({0LL, static_cast<long long>(b.top()) - a.bottom() - 1,
                                   static_cast<long long>(a.top()) - b.bottom() - 1});
    return dx * dx + dy * dy;
}

int Clamp(int value, int low, int high) {
    // A window larger than the screen gives high below low, so it is pinned to the screen's left
    // or top edge.
    return high < low ? low : std::clamp(value, low, high);
}
}  // namespace

QRect PlaceOnScreens(const QRect& window, const QList<QRect>& screens) {
    if (screens.isEmpty()) {
        return window;
    }
    for (const QRect& screen : screens) {
        if (screen.intersects(window)) {
            return window;
        }
    }
    const QRect* nearest = &screens.front();
    long long best = std::numeric_limits<long long>::max();
    for (const QRect& screen : screens) {
        const long long gap = GapSquared(window, screen);
        // Only a strictly smaller gap replaces the choice, so ties keep the earlier screen.
        if (gap < best) {
            best = gap;
            nearest = &screen;
        }
    }
    QRect placed = window;
    // With screen x 0..1919 and width 800, x is clamped to at most 1120.
    placed.moveTo(Clamp(window.x(), nearest->left(), nearest->right() + 1 - window.width()),
                  Clamp(window.y(), nearest->top(), nearest->bottom() + 1 - window.height()));
    return placed;
}

QRect FitIntoArea(const QRect& window, const QRect& area) {
    if (area.isEmpty()) {
        return window;
    }
    QRect fitted = window;
    if (window.width() > area.width()) {
        // setLeft first moves the left edge, then setWidth fixes the size from there.
        fitted.setLeft(area.left());
        fitted.setWidth(area.width());
    }
    if (window.height() > area.height()) {
        fitted.setTop(area.top());
        fitted.setHeight(area.height());
    }
    return fitted;
}
