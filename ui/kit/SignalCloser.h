#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP into a close of the main window, exactly as its close
// button would close it, so that a log-out or a kill from a terminal still saves the
// settings. The handler only writes a byte to a pipe; the window thread does the rest.
// One object at a time; the previous handlers come back when it goes.
class SignalCloser : public QObject {
    Q_OBJECT
  public:
    explicit SignalCloser(QWidget* window);
    ~SignalCloser() override;
    SignalCloser(const SignalCloser&) = delete;
    SignalCloser& operator=(const SignalCloser&) = delete;

    bool IsActive() const { return notifier_ != nullptr; }

  private:
    void OnSignal();

    QPointer<QWidget> window_;
    QSocketNotifier* notifier_ = nullptr;
    int fds_[2] = {-1, -1};
};
