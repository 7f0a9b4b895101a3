#pragma once

class QWidget;

// Closes the window as its close button does, after the menu or modal dialog open over it:
// each runs a loop of its own, so closing it first lets the command that opened it end
// before the window shuts down. While one is open it is closed and the window's close tried
// again from the event loop, at most attempts times.
void CloseWindowAfterItsModals(QWidget* window, int attempts = 50);
