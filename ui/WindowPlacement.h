#pragma once

#include <QList>
#include <QRect>

// A window rectangle that lies outside every screen is moved onto the nearest one (kept
// whole on it where it fits); any other rectangle is returned unchanged. The size never
// changes.
QRect PlaceOnScreens(const QRect& window, const QList<QRect>& screens);
