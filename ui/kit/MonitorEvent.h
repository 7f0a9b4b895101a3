#pragma once

#include <QEvent>
#include <utility>

#include "monitor/MonitorEvents.h"

// WM_MONITOR_EVENT and WM_COLLECT_STOP as Qt events to the main window, each of an event
// type Qt hands out, so that no number can clash with another event's.

// One worker report, posted from any thread and handled on the window's.
class WM_MONITOR_EVENT : public QEvent {
  public:
    explicit WM_MONITOR_EVENT(MonitorReport report)
        : QEvent(EventType()), report_(std::move(report)) {}
    const MonitorReport& Report() const { return report_; }

    static QEvent::Type EventType() {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }

  private:
    MonitorReport report_;
};

// The progress dialog's Stop, sent to the main window.
class WM_COLLECT_STOP : public QEvent {
  public:
    WM_COLLECT_STOP() : QEvent(EventType()) {}

    static QEvent::Type EventType() {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }
};
