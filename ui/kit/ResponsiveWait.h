#pragma once

#include <functional>

class QWidget;

// Runs work on a thread of its own and waits for it in a local event loop, so that the window
// goes on painting and handling its posted events (worker reports, timers) while work waits
// on another machine. The user's input waits with it, under the busy cursor, and the window's
// closes are held.
void RunWhileResponsive(QWidget& window, const std::function<void()>& work);
