#pragma once

#include <QList>
#include <QRect>

// A window rectangle that lies outside every screen is moved onto the nearest one (kept
// whole on it where it fits); any other rectangle is returned unchanged. The size never
// changes.
QRect PlaceOnScreens(const QRect& window, const QList<QRect>& screens);

// A window larger than the area (a screen's available geometry) is reduced to it, and along
// each side that was reduced it is moved to lie within the area; a side that fits is left
// as it is.
QRect FitIntoArea(const QRect& window, const QRect& area);
