#pragma once

#include <QEvent>
#include <cstdint>

#include "monitor/MonitorEvents.h"

// WM_MONITOR_EVENT and WM_COLLECT_STOP as Qt events posted to the main window: the same
// numbers above QEvent::User as they had above WM_USER, carrying the same code and argument.
inline constexpr QEvent::Type kMonitorEventType =
    static_cast<QEvent::Type>(QEvent::User + (WM_MONITOR_EVENT - 0x0400));
inline constexpr QEvent::Type kCollectStopEventType =
    static_cast<QEvent::Type>(QEvent::User + (WM_COLLECT_STOP - 0x0400));

class MonitorEvent : public QEvent {
  public:
    MonitorEvent(int code, std::int64_t argument)
        : QEvent(kMonitorEventType), code_(code), argument_(argument) {}
    int Code() const { return code_; }
    std::int64_t Argument() const { return argument_; }

  private:
    int code_;
    std::int64_t argument_;
};
