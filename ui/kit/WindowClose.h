#pragma once

#include <QObject>
#include <QPointer>

class QEvent;
class QWidget;

// Closes the window as its close button does, after the menu or modal dialog open over it:
// each runs a loop of its own, so closing it first lets the command that opened it end
// before the window shuts down. While one is open it is closed and the window's close tried
// again from the event loop, at most attempts times.
void CloseWindowAfterItsModals(QWidget* window, int attempts = 50);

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
