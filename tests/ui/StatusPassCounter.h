#pragma once

#include <QEvent>
#include <QObject>
#include <variant>

#include "ui/kit/MonitorEvent.h"

// Counts the MONITOR_STATUS_UPDATED events the window receives (a status pass has ended).
class StatusPassCounter : public QObject {
  public:
    explicit StatusPassCounter(QObject& window) { window.installEventFilter(this); }
    int passes = 0;

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == WM_MONITOR_EVENT::EventType() &&
            std::holds_alternative<MONITOR_STATUS_UPDATED>(
                static_cast<const WM_MONITOR_EVENT*>(event)->Report())) {
            ++passes;
        }
        return false;
    }
};
