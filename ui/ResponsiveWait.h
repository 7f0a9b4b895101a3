#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QEvent;
class QWidget;

// Holds every close of the window (its close button, a signal, close()) for the object's
// life, and makes a close it held once it goes, from the event loop. A command that may run
// an event loop of its own (a wait, a message box) holds the window's closes for its whole
// length, so the window never saves and stops its workers under a command still running.
class HeldClose : public QObject {
  public:
    explicit HeldClose(QWidget& window);
    ~HeldClose() override;
    HeldClose(const HeldClose&) = delete;
    HeldClose& operator=(const HeldClose&) = delete;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPointer<QWidget> window_;
    bool held_ = false;
};

// Runs work on a thread of its own and waits for it in a local event loop, so that the window
// goes on painting and handling its posted events (worker reports, timers) while work waits
// on another machine. The user's input waits with it, under the busy cursor, and the window's
// closes are held.
void RunWhileResponsive(QWidget& window, const std::function<void()>& work);
